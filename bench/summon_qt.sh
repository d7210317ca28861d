#!/usr/bin/env bash
# The hotkey's summon and a second start's hand-over on the Linux program.
#
#   bench/summon_qt.sh [--runs N]     (15 by default)
#
# On a virtual X display of its own, with settings and run-time folders of
# its own in build/summon-qt/ (the default skin remembered):
#   - hand-over: how long a second start takes to summon the running console
#     and end, side by side with a cold start until its window is mapped
#     (both without a window manager, as bench/startup_qt.sh times starts);
#   - summon, then under openbox with a stand-in system tray: from the
#     hotkey's press sent through XTest to the FocusIn of the window
#     (bench/summon_latency.cpp), starting from the console hidden into the
#     tray by the hotkey (as "!minimize" hides it), side by side with a bare
#     Qt window shown and activated on the same grab.
# It prints the medians and the fastest runs. Run as root on Debian 12 to
# have missing packages installed.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."
# shellcheck source=scripts/common.sh
source scripts/common.sh
# shellcheck source=bench/startup_common.sh
source bench/startup_common.sh
read_runs_option bench/summon_qt.sh "$@"
readonly root=$PWD
readonly work=$root/build/summon-qt
logs=$work/logs
mkdir -p "$logs"
: >"$logs/programs.log"

install_missing cmake ninja-build g++ qt6-base-dev libfontconfig-dev libxcb1-dev xvfb xauth openbox libx11-dev \
    libxtst-dev

openbox_pid=
console_pid=
cleanup() {
    local pid
    for pid in "$console_pid" "$openbox_pid"; do
        if [[ -n $pid ]]; then
            kill "$pid" 2>/dev/null || true
        fi
    done
    stop_virtual_display
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

echo "== building"
if ! { cmake --preset release &&
    cmake --build --preset release --target brindlecot hotkey_line_edit &&
    g++ -std=c++20 -O2 -Wall -Wextra bench/summon_latency.cpp -o "$work/summon_latency" \
        -lX11 -lXtst &&
    g++ -std=c++20 -O2 -Wall -Wextra bench/launch_until_mapped.cpp -o "$work/launch_until_mapped" \
        -lX11; } >"$logs/build.log" 2>&1 </dev/null; then
    grep -v '^\[[0-9]*/[0-9]*\] ' "$logs/build.log" | tail -n 60 >&2
    echo "bench/summon_qt.sh: the build failed, see $logs/build.log" >&2
    exit 1
fi
readonly program_dir=$root/build/release/src
readonly brindlecot=$program_dir/brindlecot
readonly bare=$root/build/release/bench/qt/hotkey_line_edit

echo "== starting a virtual display"
start_virtual_display
export QT_QPA_PLATFORM=xcb
export XDG_CONFIG_HOME=$work/config
export XDG_RUNTIME_DIR=$work/runtime
rm -rf "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
mkdir -p "$XDG_CONFIG_HOME/Brindlecot" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
cat >"$XDG_CONFIG_HOME/Brindlecot/Brindlecot.ini" <<INI
[Skin]
Dir=$program_dir/skins/default/
Name=default.ini
INI

echo "== hand-over: $runs second starts, and $runs cold starts"
: >"$work/second.runs"
: >"$work/cold.runs"
for ((i = 0; i < runs; i++)); do
    out=$("$work/launch_until_mapped" "Brindlecot" 30 "$brindlecot" 2>>"$logs/programs.log")
    read -r ms console_pid _ <<<"$out"
    echo "$ms" >>"$work/cold.runs"
    sleep 0.5
    started=$(date +%s%N)
    "$brindlecot" 2>>"$logs/programs.log"
    echo "$((($(date +%s%N) - started) / 1000))" | awk '{ print $1 / 1000 }' >>"$work/second.runs"
    kill "$console_pid"
    while kill -0 "$console_pid" 2>/dev/null; do
        sleep 0.05
    done
    console_pid=
done

# The hand-over is timed before the window manager starts, as
# bench/startup_qt.sh times cold starts; the summon under openbox.
echo "== starting openbox"
openbox --sm-disable >"$logs/openbox.log" 2>&1 </dev/null &
openbox_pid=$!
sleep 1
echo "== summon: $runs runs of each"
"$work/summon_latency" "Brindlecot" "$runs" "$brindlecot" >"$work/summon-brindlecot.runs" \
    2>>"$logs/programs.log"
"$work/summon_latency" "Minimal line edit" "$runs" "$bare" >"$work/summon-bare.runs" \
    2>>"$logs/programs.log"

echo
echo "| what | median, ms | fastest, ms |"
echo "|---|---:|---:|"
for name in summon-brindlecot summon-bare second cold; do
    printf '| %s | %.1f | %.1f |\n' "$name" "$(median <"$work/$name.runs")" \
        "$(sort -g "$work/$name.runs" | head -n 1)"
done
