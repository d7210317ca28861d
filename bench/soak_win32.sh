#!/usr/bin/env bash
# A day of typing into the Windows program under Wine: bench/win32/soak_win32
# types lines through SendInput (expressions, completions taken back, lines
# recalled, a launch of a harmless program, "!hide" and back, the log window,
# the launch editor opened and cancelled, the skin loaded again through the
# file dialog) and reports the console's working set, its handles by type
# (NtQuerySystemInformation's extended handle list) and its windows
# (EnumThreadWindows) after a warm-up and at the end. Two runs: logging off,
# then logging on with the log window opened every tenth line.
#
#   bench/soak_win32.sh [--lines N] [--warmup N] [--only KIND]
#                                         (10000 after 500 by default)
#
# --only KIND types lines of one kind only (expression, completion, recall,
# launch, collapse, editor, skin, log), to tell which kind a growth comes from.
# The first run fails if the working set grew by more than 1 MiB or the
# handles or windows did not come back to where they were after the warm-up.
# It runs on a virtual display of its own, in a Wine prefix of its own in
# build/soak-win32/ (made at the first run). Run as root on Debian 12 to have
# missing packages installed.
set -euo pipefail

lines=10000
warmup=500
only=()
usage() {
    echo "usage: bench/soak_win32.sh [--lines N] [--warmup N] [--only KIND]" >&2
    exit 2
}
while (($#)); do
    case $1 in
    --lines | --warmup)
        (($# >= 2)) || usage
        declare "${1#--}=$2"
        shift 2
        ;;
    --only)
        (($# >= 2)) || usage
        only=(--only "$2")
        shift 2
        ;;
    *) usage ;;
    esac
done

cd "$(dirname "${BASH_SOURCE[0]}")/.."
readonly root=$PWD
readonly work=$root/build/soak-win32
logs=$work/logs
mkdir -p "$logs"
# shellcheck source=scripts/common.sh
source scripts/common.sh
# shellcheck source=bench/startup_common.sh
source bench/startup_common.sh

# shellcheck disable=SC2317 # called by the trap
cleanup() {
    if [[ -n $xvfb_pid ]]; then
        wineserver -k >/dev/null 2>&1 || true
    fi
    stop_virtual_display
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

install_missing cmake ninja-build g++-mingw-w64-x86-64-posix googletest wine wine64 \
    fonts-wine fonts-liberation xvfb xauth

echo "== building"
if ! { cmake --preset win64 && cmake --build --preset win64 --target brindlecot soak_win32; } \
    >"$logs/build.log" 2>&1 </dev/null; then
    grep -v '^\[[0-9]*/[0-9]*\] ' "$logs/build.log" | tail -n 60 >&2
    echo "bench/soak_win32.sh: the build failed, see $logs/build.log" >&2
    exit 1
fi
readonly program=$root/build/win64/src/brindlecot.exe
readonly driver=$root/build/win64/bench/win32/soak_win32.exe

echo "== starting a virtual display and Wine"
start_virtual_display
# Wine's windows stay unmanaged, as in the tests.
export WINEPREFIX=$work/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if [[ ! -e $WINEPREFIX/.created ]]; then
    rm -rf "$WINEPREFIX" && mkdir -p "$WINEPREFIX"
    {
        wineboot -i &&
            wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f &&
            wineserver -w && touch "$WINEPREFIX/.created"
    } >"$logs/wineboot.log" 2>&1 </dev/null
fi

soak() {
    wine "$driver" "Z:$program" "Z:$root/build/win64/src/skins/default/default.ini" \
        --warmup "$warmup" --lines "$lines" "${only[@]}" "$@" 2>>"$logs/wine.log"
}
echo "== logging off: $warmup lines to warm up, then $lines"
status=0
soak --check || status=$?
echo "== logging on, the log window every tenth line"
soak --log || status=$?
exit "$status"
