#!/usr/bin/env bash
# Starts the Linux program again and again as at a log-in on a busy disk, and
# counts the starts whose console never showed. Each start gets a virtual
# display of its own and openbox on it; the console starts as soon as openbox
# has taken the screen, while openbox still reads its settings, and all the
# while a Debian package (the program's own) is installed and purged beside
# it. A console counts as shown once the window manager has mapped it; one
# not shown within 30 s counts as lost.
#
#   bench/start_loop.sh [--runs N]     (500 starts by default)
#
# It prints the count of starts, of consoles lost and of starts in which the
# program had to ask for its window to be shown again. Run as root on Debian
# 12: it installs what it needs, and the package.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."
# shellcheck source=scripts/common.sh
source scripts/common.sh
# shellcheck source=bench/startup_common.sh
source bench/startup_common.sh
runs=500
read_runs_option bench/start_loop.sh "$@"
readonly root=$PWD
readonly work=$root/build/start-loop
logs=$work/logs
mkdir -p "$logs"

install_missing cmake ninja-build g++ qt6-base-dev libfontconfig-dev libxcb1-dev xvfb xauth libx11-dev openbox \
    x11-utils xdotool dpkg-dev

churn_pid=
manager_pid=
cleanup() {
    # The package manager finishes what it does, then the package goes.
    if [[ -n $churn_pid ]]; then
        touch "$work/stop"
        wait "$churn_pid" 2>/dev/null || true
    fi
    if [[ -n $program_pid ]]; then
        kill "$program_pid" 2>/dev/null || true
    fi
    if [[ -n $manager_pid ]]; then
        kill "$manager_pid" 2>/dev/null || true
    fi
    stop_virtual_display
    apt-get purge -y -o DPkg::Lock::Timeout=600 brindlecot >/dev/null 2>&1 || true
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

echo "== building the program and its package"
if ! { cmake --preset release &&
    cmake --build --preset release &&
    rm -rf build/release/packages &&
    cpack -G DEB --config build/release/CPackConfig.cmake -B build/release/packages; } \
    >"$logs/build.log" 2>&1 </dev/null; then
    grep -v '^\[[0-9]*/[0-9]*\] ' "$logs/build.log" | tail -n 60 >&2
    echo "bench/start_loop.sh: the build failed, see $logs/build.log" >&2
    exit 1
fi
readonly program_dir=$root/build/release/src
package=$(echo "$root"/build/release/packages/brindlecot_*.deb)
readonly package

echo "== installing and purging the package beside the starts"
rm -f "$work/stop"
(
    while [[ ! -e $work/stop ]]; do
        apt-get install -y -o DPkg::Lock::Timeout=600 "$package" >/dev/null 2>&1 || true
        apt-get purge -y -o DPkg::Lock::Timeout=600 brindlecot >/dev/null 2>&1 || true
    done
) </dev/null >/dev/null 2>&1 &
churn_pid=$!

export QT_QPA_PLATFORM=xcb
export XDG_CONFIG_HOME=$work/config
export XDG_RUNTIME_DIR=$work/runtime
unset DBUS_SESSION_BUS_ADDRESS

# Whether a window of the program's, titled Brindlecot, is on the screen:
# viewable, so its window manager's frame is mapped too.
console_shown() {
    xdotool search --onlyvisible --pid "$program_pid" --name '^Brindlecot$' >/dev/null 2>&1
}

# Waits until openbox has taken the screen; false if it ended or took over
# 10 s.
window_manager_ready() {
    local started=$SECONDS
    until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
        if ! kill -0 "$manager_pid" 2>/dev/null || ((SECONDS - started > 10)); then
            return 1
        fi
        sleep 0.01
    done
}

# One start: 0 if the console showed, 1 if it did not, 2 if the desktop
# itself did not start (which counts as no start).
start_once() {
    rm -rf "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
    mkdir -p "$XDG_CONFIG_HOME/Brindlecot" "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
    printf '[Skin]\nDir=%s/skins/default/\nName=default.ini\n' "$program_dir" \
        >"$XDG_CONFIG_HOME/Brindlecot/Brindlecot.ini"
    start_virtual_display
    openbox --sm-disable >>"$logs/openbox.log" 2>&1 </dev/null &
    manager_pid=$!
    if ! window_manager_ready; then
        end_desktop
        return 2
    fi
    "$program_dir/brindlecot" >"$work/program.log" 2>&1 </dev/null &
    program_pid=$!
    local shown=0 started=$SECONDS
    while ((SECONDS - started < 30)); do
        if console_shown; then
            shown=1
            break
        fi
        sleep 0.02
    done
    kill "$program_pid" 2>/dev/null || true
    wait "$program_pid" 2>/dev/null || true
    program_pid=
    end_desktop
    if grep -q "did not show the console's window" "$work/program.log"; then
        ((asked_again += 1))
    fi
    ((shown == 1)) || return 1
}

end_desktop() {
    kill "$manager_pid" 2>/dev/null || true
    wait "$manager_pid" 2>/dev/null || true
    manager_pid=
    stop_virtual_display
    xvfb_pid=
}

echo "== $runs starts"
lost=0
asked_again=0
no_desktop=0
for ((i = 1; i <= runs; i++)); do
    outcome=0
    start_once || outcome=$?
    if ((outcome == 2)); then
        no_desktop=$((no_desktop + 1))
        i=$((i - 1))
        ((no_desktop <= 20)) || { echo "bench/start_loop.sh: the desktop keeps failing" >&2; exit 1; }
        continue
    fi
    if ((outcome == 1)); then
        ((lost += 1))
        cp "$work/program.log" "$logs/lost-$i.log"
    fi
    ((i % 50 == 0)) && echo "   $i starts: $lost lost, $asked_again asked to be shown again"
done
echo
echo "starts: $runs; consoles that never showed: $lost;" \
    "starts in which the program asked again for its window to be shown: $asked_again;" \
    "desktops that did not start (started again): $no_desktop"
((lost == 0))
