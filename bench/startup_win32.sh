#!/usr/bin/env bash
# Start-up time and resident memory of brindlecot.exe under Wine, side by side
# with minimal Win32 programs that show one window with one EDIT box.
#
#   bench/startup_win32.sh [--runs N]     (15 by default)
#
# On a virtual X display of its own, with a Wine prefix of its own in
# build/startup-bench/ (made once; its server and desktop kept running
# through the runs), it starts each program N times, in N rounds that start
# each once, in a new random order each round, and measures:
#   - the time from launch until the program's window is mapped (an X event,
#     not a poll: see bench/launch_until_mapped.cpp);
#   - VmRSS of the program's process a second after that.
# It prints the medians, the fastest runs and brindlecot's ratios to the
# yardsticks: minimal_edit_window.exe as it is, and the same program with a
# manifest that selects common controls 6, as brindlecot's does.
# Run as root on Debian 12 to have missing packages installed.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."
# shellcheck source=scripts/common.sh
source scripts/common.sh
# shellcheck source=bench/startup_common.sh
source bench/startup_common.sh
read_runs_option bench/startup_win32.sh "$@"
readonly root=$PWD
readonly work=$root/build/startup-bench
logs=$work/logs
mkdir -p "$logs"

install_missing cmake ninja-build g++ g++-mingw-w64-x86-64-posix googletest wine wine64 \
    fonts-wine fonts-liberation xvfb xauth libx11-dev

# --- Clean-up: every process this script started -----------------------------

keeper_pid=
cleanup() {
    local pid
    for pid in $program_pid $keeper_pid; do
        kill "$pid" 2>/dev/null || true
    done
    if [[ -n ${WINEPREFIX:-} ]]; then
        wineserver -k >/dev/null 2>&1 || true
    fi
    stop_virtual_display
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# --- Build --------------------------------------------------------------------

echo "== building"
if ! { cmake --preset win64 &&
    cmake --build --preset win64 --target brindlecot minimal_edit_window minimal_edit_window_cc6 \
        desktop_keeper &&
    g++ -std=c++20 -O2 -Wall -Wextra bench/launch_until_mapped.cpp -o "$work/launch_until_mapped" \
        -lX11; } >"$logs/build.log" 2>&1 </dev/null; then
    grep -v '^\[[0-9]*/[0-9]*\] ' "$logs/build.log" | tail -n 60 >&2
    echo "bench/startup_win32.sh: the build failed, see $logs/build.log" >&2
    exit 1
fi
readonly program_dir=$root/build/win64/src
readonly brindlecot=$program_dir/brindlecot.exe
readonly minimal=$root/build/win64/bench/win32/minimal_edit_window.exe
readonly minimal_cc6=$root/build/win64/bench/win32/minimal_edit_window_cc6.exe
readonly keeper=$root/build/win64/bench/win32/desktop_keeper.exe

# --- Display and Wine ---------------------------------------------------------

echo "== starting a virtual display and Wine"
start_virtual_display

start_warm_wine "$keeper" "$program_dir"

# --- Runs -----------------------------------------------------------------------

names=(minimal minimal_cc6 brindlecot)
declare -A titles=([minimal]="Minimal EDIT window" [minimal_cc6]="Minimal EDIT window"
    [brindlecot]="Brindlecot")
declare -A exes=([minimal]=$minimal [minimal_cc6]=$minimal_cc6 [brindlecot]=$brindlecot)

echo "== $runs rounds of one run of each, in random order (after one unmeasured run each)"
for name in "${names[@]}"; do
    run_once "$name" "${titles[$name]}" wine "${exes[$name]}"
    : >"$work/$name.runs"
done
for ((i = 0; i < runs; i++)); do
    mapfile -t order < <(shuffled "${names[@]}")
    for name in "${order[@]}"; do
        run_once "$name" "${titles[$name]}" wine "${exes[$name]}"
    done
    printf '.'
done
echo

# --- Results ----------------------------------------------------------------------

report_medians "${names[@]}"
if grep -qv ' 300x40$' "$work/brindlecot.runs"; then
    echo "warning: brindlecot's window was not always the default skin's 300 x 40" >&2
fi

# Against the window with the same manifest, the console's start may take at
# most 1.15 times as long; its memory, 1.2 times as much.
verdict() { awk -v r="$1" -v limit="$2" 'BEGIN { print (r <= limit) ? "within " limit : "ABOVE " limit }'; }

echo
echo "| brindlecot against | time ratio (medians) | time ratio (fastest runs) | memory ratio |"
echo "|---|---:|---:|---:|"
for yardstick in minimal minimal_cc6; do
    t=$(ratio "${time_ms[brindlecot]}" "${time_ms[$yardstick]}")
    f=$(ratio "${fastest_ms[brindlecot]}" "${fastest_ms[$yardstick]}")
    m=$(ratio "${rss_kb[brindlecot]}" "${rss_kb[$yardstick]}")
    echo "| $yardstick | $t ($(verdict "$t" 1.15)) | $f ($(verdict "$f" 1.15)) | $m ($(verdict "$m" 1.2)) |"
done
echo
echo "brindlecot's time against minimal_cc6's, round by round (median of the ratios):" \
    "$(paired_ratio brindlecot minimal_cc6) (at most 1.15)"
echo
echo "Medians of $runs runs each; every run is in $work/<program>.runs (ms, kB, window size)."
