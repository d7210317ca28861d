#!/usr/bin/env bash
# Makes the Windows installer and zip from the build, then under Wine, in a
# prefix and on a virtual display of the test's own: a silent install puts
# the zip's files, the shortcut, the start at login and the uninstall entry
# where they belong and the installed console shows; a silent uninstall
# removes them all but the settings. Then, with the user's own files in the
# program folder and the console running, an install over it and an
# uninstall close the console and leave the user's files alone.
#
#   windows_test.sh <build folder> <project version>
set -euo pipefail

readonly build=$1 version=$2
readonly work=$build/package-test/windows

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
# shellcheck source=tests/packages/screen_checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/screen_checks.sh"

for tool in cmake makensis wine wineserver Xvfb xwininfo import convert identify; do
    command -v "$tool" >/dev/null || fail "$tool is missing (scripts/test installs it)"
done

cleanup() {
    if [[ -n ${WINEPREFIX:-} ]]; then
        wineserver -k >/dev/null 2>&1 || true
    fi
    if [[ -n $xvfb_pid ]]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
}
trap cleanup EXIT

rm -rf "$work"
mkdir -p "$work"
cmake --build "$build" --target windows_packages >"$work/build.log" 2>&1 ||
    { cat "$work/build.log"; fail "making the packages"; }
installer=$build/packages/brindlecot-$version-win64-setup.exe
zip=$build/packages/brindlecot-$version-win64.zip
for package in "$installer" "$zip"; do
    [[ -f $package ]] || fail "no $package"
    echo "package: $(basename "$package"), $(stat -c %s "$package") bytes"
done

# Wine writes no menu entries into the host's desktop (winemenubuilder off):
# its data folder is the test's, to see that nothing lands there.
export WINEPREFIX=$work/prefix WINEDEBUG=-all XDG_DATA_HOME=$work/data
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
start_display
wineboot -i >"$work/wineboot.log" 2>&1 </dev/null || { cat "$work/wineboot.log"; fail "wineboot"; }
wineserver -w

# Wine names the user's folder after the Unix user.
user=$(id -un)
readonly folder=$WINEPREFIX/drive_c/users/$user/AppData/Local/Programs/Brindlecot
readonly windows_folder="C:\\users\\$user\\AppData\\Local\\Programs\\Brindlecot"
readonly shortcut="$WINEPREFIX/drive_c/users/$user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Brindlecot.lnk"
readonly uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Brindlecot'
readonly run_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'
readonly settings_key='HKCU\Software\Brindlecot'

# A registry value's data, or nothing.
value() {
    wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' |
        awk -v name="$2" '$1 == name { sub(/^[ ]*[^ ]+[ ]+REG_[A-Z_]+[ ]+/, ""); print }'
}
# Runs a Windows program and waits for every process of the prefix to end:
# the uninstaller starts a copy of itself and returns at once.
run_and_settle() {
    wine "$@" >>"$work/wine.log" 2>&1 </dev/null || fail "$* exited $?"
    wineserver -w
}
files_in() {
    (cd "$1" && find . -type f | sed 's|^\./||' | sort)
}
console_window() {
    xwininfo -root -tree | awk '/"Brindlecot": \("brindlecot.exe"/ {print $1; exit}'
}
console_shows() {
    [[ -n $(console_window) ]]
}
start_console() {
    wine "$windows_folder\\brindlecot.exe" >>"$work/wine.log" 2>&1 </dev/null &
    wait_until 30 console_shows || fail "the installed console shows no window"
}

# --- A silent install -----------------------------------------------------------

run_and_settle "$installer" /S
zipped=$(cmake -E tar tf "$zip" | grep -v '/$' | sed 's|^Brindlecot/||' | sort)
[[ $(files_in "$folder") == "$(printf '%s\nuninstall.exe\n' "$zipped" | sort)" ]] ||
    fail "the installed files are not the zip's and the uninstaller:
$(diff <(files_in "$folder") <(printf '%s\nuninstall.exe\n' "$zipped" | sort))"
[[ -f $shortcut ]] || fail "no Start-menu shortcut"
[[ $(value "$run_key" Brindlecot) == "\"$windows_folder\\brindlecot.exe\"" ]] ||
    fail "the start at login is '$(value "$run_key" Brindlecot)'"
[[ $(value "$uninstall_key" DisplayName) == Brindlecot &&
    $(value "$uninstall_key" DisplayVersion) == "$version" &&
    $(value "$uninstall_key" UninstallString) == "\"$windows_folder\\uninstall.exe\"" &&
    $(value "$uninstall_key" DisplayIcon) == "$windows_folder\\brindlecot.exe,0" ]] ||
    fail "the uninstall entry is not complete: $(wine reg query "$uninstall_key" 2>&1 | tr -d '\r')"
if [[ -d $XDG_DATA_HOME ]] && find "$XDG_DATA_HOME" -type f | grep -q .; then
    fail "Wine wrote menu entries: $(find "$XDG_DATA_HOME" -type f)"
fi

# No settings yet: the first start finds the installed default skin itself.
start_console
sleep 1
check_skinned_window "$(console_window)" "$folder/skins/default/default.bmp"

# The uninstall while the console runs: it closes (saving its place).
run_and_settle "$folder/uninstall.exe" /S
[[ -z $(console_window) ]] || fail "the uninstall left the console running"
[[ ! -e $folder ]] || fail "the uninstall left $(files_in "$folder")"
[[ ! -e $shortcut ]] || fail "the uninstall left the shortcut"
[[ -z $(value "$run_key" Brindlecot) ]] || fail "the uninstall left the start at login"
! wine reg query "$uninstall_key" >/dev/null 2>&1 || fail "the uninstall left its entry"
[[ -n $(value "$settings_key\\Settings" MainLeft) ]] || fail "the settings went, or were never saved"

# --- The user's own files -------------------------------------------------------

run_and_settle "$installer" /S
printf '[quit]\r\ncmd=!bye\r\n' >"$folder/commands.ini"
printf '; changed\r\n' >>"$folder/skins/default/default.ini"
mkdir -p "$folder/skins/mine"
printf '[skin]\r\nname=Mine\r\n' >"$folder/skins/mine/mine.ini"
cp "$folder/skins/default/default.ini" "$work/changed.ini"
wine reg delete "$settings_key\\Settings" /f >/dev/null 2>&1
start_console

run_and_settle "$installer" /S
[[ -z $(console_window) ]] || fail "the install over a running console left it running"
[[ -n $(value "$settings_key\\Settings" MainLeft) ]] || fail "the closed console saved nothing"
[[ $(cat "$folder/commands.ini") == $'[quit]\r\ncmd=!bye\r' ]] || fail "the install replaced commands.ini"
cmp -s "$folder/skins/default/default.ini" "$work/changed.ini" || fail "the install replaced a changed skin"

start_console
run_and_settle "$folder/uninstall.exe" /S
[[ $(files_in "$folder") == $'commands.ini\nskins/default/default.ini\nskins/mine/mine.ini' ]] ||
    fail "the uninstall should leave only the user's files, not: $(files_in "$folder")"
[[ ! -e $shortcut && -z $(value "$run_key" Brindlecot) ]] || fail "the uninstall left its shortcut or start"
echo "the installer, the console it installs and the uninstaller behave"
