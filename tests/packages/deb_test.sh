#!/usr/bin/env bash
# Packs the build into the Debian package, checks it with lintian,
# desktop-file-validate and appstreamcli, installs it with apt-get, starts
# `brindlecot` from the search path on a virtual display of its own with a
# window manager, checks that the skinned console shows and that "!commands"
# opens a copy of the alias file in the user's folder, then purges the package
# and checks that none of its files is left and the user's files are.
#
#   deb_test.sh <build folder> <project version>
#
# Needs root. A brindlecot package that this test did not install stops it.
set -euo pipefail

readonly build=$1 version=$2
readonly work=$build/package-test/deb
# Says that the package on the machine is this test's, so that a run that
# was killed before it could purge is cleaned up by the next one.
readonly ours=$build/package-test/deb-installed-by-test
# Another install on the machine (a build fetching what it needs) holds the
# package manager's lock for a while: wait for it instead of failing.
readonly lock=(-o DPkg::Lock::Timeout=600)

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
# shellcheck source=tests/packages/screen_checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/screen_checks.sh"

if ((EUID != 0)); then
    echo "SKIP: installing a package needs root"
    exit 77
fi
for tool in cpack lintian desktop-file-validate appstreamcli apt-get Xvfb openbox xdotool xwininfo \
    import convert identify; do
    command -v "$tool" >/dev/null || fail "$tool is missing (scripts/test installs it)"
done

package_state() {
    dpkg-query -W -f='${db:Status-Status}' brindlecot 2>/dev/null || true
}

# --- Clean-up, also after a failure -----------------------------------------

pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    if [[ -e $ours ]]; then
        DEBIAN_FRONTEND=noninteractive apt-get "${lock[@]}" purge -y -qq brindlecot >/dev/null 2>&1 </dev/null || true
        [[ $(package_state) =~ ^(|not-installed)$ ]] && rm -f "$ours"
    fi
}
trap cleanup EXIT

state=$(package_state)
if [[ ! $state =~ ^(|not-installed)$ ]]; then
    [[ -e $ours ]] ||
        fail "a brindlecot package this test did not install is on the machine ($state): purge it first"
    echo "purging the package a killed run left behind"
    cleanup
fi

rm -rf "$work"
mkdir -p "$work"

# --- The package and its checks ---------------------------------------------

arch=$(dpkg --print-architecture)
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "cpack failed"; }
deb=$work/out/brindlecot_${version}_${arch}.deb
[[ -f $deb ]] || fail "no $(basename "$deb") in $(ls "$work/out")"
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"

lintian --fail-on error --tag-display-limit 0 "$deb" || fail "lintian reports errors"

dpkg-deb -x "$deb" "$work/root"
desktop-file-validate "$work/root/usr/share/applications/brindlecot.desktop" ||
    fail "desktop-file-validate"
appstreamcli validate --no-net "$work"/root/usr/share/metainfo/*.metainfo.xml || fail "appstreamcli"

expected=(
    usr/lib/brindlecot/brindlecot usr/lib/brindlecot/commands.ini usr/lib/brindlecot/installed
    usr/lib/brindlecot/skins/default/default.ini usr/lib/brindlecot/help/readme.htm
    usr/share/applications/brindlecot.desktop usr/share/icons/hicolor/64x64/apps/brindlecot.png
    usr/share/man/man1/brindlecot.1.gz usr/share/doc/brindlecot/copyright
    usr/share/doc/brindlecot/changelog.gz
)
for file in "${expected[@]}"; do
    [[ -f $work/root/$file ]] || fail "the package lacks /$file"
done
[[ $(readlink "$work/root/usr/bin/brindlecot") == ../lib/brindlecot/brindlecot ]] ||
    fail "/usr/bin/brindlecot is not a link to the program"
depends=$(dpkg-deb -f "$deb" Depends)
[[ $depends == *libc6* && $depends == *libqt6widgets6* ]] ||
    fail "Depends is not what the program links to: $depends"

# --- Installed ----------------------------------------------------------------

touch "$ours"
(cd "$work/out" && DEBIAN_FRONTEND=noninteractive apt-get "${lock[@]}" install -y -qq "./$(basename "$deb")") \
    >"$work/install.log" 2>&1 </dev/null || { cat "$work/install.log"; fail "apt-get install"; }
[[ $(package_state) == installed ]] || fail "the package is not installed"
mapfile -t installed < <(dpkg -L brindlecot)
[[ $(command -v brindlecot) == /usr/bin/brindlecot ]] || fail "brindlecot is not on the search path"

# A user of their own, whose text editor records what it is asked to open:
# through the desktop's default application for text files, and as the
# fallback editor on the search path.
export HOME=$work/home XDG_CONFIG_HOME=$work/home/config XDG_DATA_HOME=$work/home/data
mkdir -p "$XDG_CONFIG_HOME/Brindlecot" "$XDG_DATA_HOME/applications" "$work/bin"
opened=$work/opened
cat >"$work/bin/gnome-text-editor" <<EOF
#!/bin/sh
printf '%s\n' "\$@" >>"$opened"
EOF
chmod +x "$work/bin/gnome-text-editor"
printf '[Desktop Entry]\nType=Application\nName=Recorder\nExec=%s %%f\nMimeType=text/plain;\n' \
    "$work/bin/gnome-text-editor" >"$XDG_DATA_HOME/applications/recorder.desktop"
printf '[Default Applications]\ntext/plain=recorder.desktop\n' >"$XDG_CONFIG_HOME/mimeapps.list"
export PATH=$work/bin:$PATH
# No settings yet: the first start finds the installed default skin itself.
settings=$XDG_CONFIG_HOME/Brindlecot/Brindlecot.ini

# A display of its own, with a window manager.
start_display
pids+=("$xvfb_pid")
openbox >"$work/openbox.log" 2>&1 </dev/null &
pids+=($!)
sleep 1

brindlecot >"$work/brindlecot.log" 2>&1 </dev/null &
console=$!
pids+=("$console")
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Brindlecot$' | head -n 1) ||
    fail "no console window"
sleep 1
check_skinned_window "$window" /usr/lib/brindlecot/skins/default/default.bmp

# Typed as a hand types: the key goes down, then up a moment later.
press() {
    xdotool keydown "$1"
    sleep 0.15
    xdotool keyup "$1"
}
xdotool windowactivate --sync "$window"
xdotool type --delay 30 '!commands'
press Return
wait_until 10 test -s "$opened" || true
own=$XDG_CONFIG_HOME/Brindlecot/commands.ini
[[ $(cat "$opened" 2>/dev/null) == "$own" ]] ||
    fail "!commands opened '$(cat "$opened" 2>/dev/null)', not the user's $own"
cmp -s "$own" /usr/lib/brindlecot/commands.ini || fail "the user's alias file is no copy of the shipped one"

xdotool type --delay 30 '!quit'
press Return
# A child that has ended stays a zombie until it is waited for.
ended() { [[ $(ps -o stat= -p "$console" || true) =~ ^(Z.*)?$ ]]; }
wait_until 10 ended || fail "!quit did not end the console"
grep -q '^MainLeft=' "$settings" || fail "the console did not save its place"

# --- Purged -------------------------------------------------------------------

DEBIAN_FRONTEND=noninteractive apt-get "${lock[@]}" purge -y -qq brindlecot >"$work/purge.log" 2>&1 </dev/null ||
    { cat "$work/purge.log"; fail "apt-get purge"; }
rm -f "$ours"
[[ $(package_state) =~ ^(|not-installed)$ ]] || fail "the package is still known to dpkg"
for path in "${installed[@]}"; do
    if [[ -L $path || -f $path ]]; then
        fail "$path is left behind"
    fi
done
for folder in /usr/lib/brindlecot /usr/share/doc/brindlecot; do
    [[ ! -e $folder ]] || fail "$folder is left behind"
done
[[ -f $settings && -f $own ]] || fail "the user's own files went with the package"
echo "the package installed, showed the console and left nothing behind when purged"
