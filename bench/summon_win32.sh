#!/usr/bin/env bash
# The hotkey's summon of brindlecot.exe under Wine, side by side with a
# minimal Win32 window registered for the same keys.
#
#   bench/summon_win32.sh [--runs N]     (15 by default)
#
# On a virtual X display of its own, with a Wine prefix of its own in
# build/summon-bench/ (made once), bench/win32/summon_latency_win32.cpp
# starts each program, sends its window away with Ctrl+Alt+Space through
# SendInput and times the next press until the window is in front with the
# keyboard, N times. It prints the medians and the fastest runs. Run as root
# on Debian 12 to have missing packages installed.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."
# shellcheck source=scripts/common.sh
source scripts/common.sh
# shellcheck source=bench/startup_common.sh
source bench/startup_common.sh
read_runs_option bench/summon_win32.sh "$@"
readonly root=$PWD
readonly work=$root/build/summon-bench
logs=$work/logs
mkdir -p "$logs"
: >"$logs/programs.log"

install_missing cmake ninja-build g++-mingw-w64-x86-64-posix googletest wine wine64 \
    fonts-wine fonts-liberation xvfb xauth

keeper_pid=
cleanup() {
    if [[ -n $keeper_pid ]]; then
        kill "$keeper_pid" 2>/dev/null || true
    fi
    if [[ -n ${WINEPREFIX:-} ]]; then
        wineserver -k >/dev/null 2>&1 || true
    fi
    stop_virtual_display
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

echo "== building"
if ! { cmake --preset win64 &&
    cmake --build --preset win64 --target brindlecot hotkey_edit_window summon_latency_win32 \
        desktop_keeper; } >"$logs/build.log" 2>&1 </dev/null; then
    grep -v '^\[[0-9]*/[0-9]*\] ' "$logs/build.log" | tail -n 60 >&2
    echo "bench/summon_win32.sh: the build failed, see $logs/build.log" >&2
    exit 1
fi
readonly program_dir=$root/build/win64/src
readonly bench_dir=$root/build/win64/bench/win32

echo "== starting a virtual display and Wine"
start_virtual_display
start_warm_wine "$bench_dir/desktop_keeper.exe" "$program_dir"

echo "== summon: $runs runs of each"
wine "$bench_dir/summon_latency_win32.exe" "Brindlecot" "$runs" \
    "Z:${program_dir//\//\\}\\brindlecot.exe" 2>>"$logs/programs.log" </dev/null |
    tr -d '\r' >"$work/brindlecot.runs"
wine "$bench_dir/summon_latency_win32.exe" "Minimal EDIT window" "$runs" \
    "Z:${bench_dir//\//\\}\\hotkey_edit_window.exe" 2>>"$logs/programs.log" </dev/null |
    tr -d '\r' >"$work/minimal.runs"

echo
echo "| program | summon, ms (median) | fastest, ms |"
echo "|---|---:|---:|"
for name in brindlecot minimal; do
    printf '| %s | %.1f | %.1f |\n' "$name" "$(median <"$work/$name.runs")" \
        "$(sort -g "$work/$name.runs" | head -n 1)"
done
