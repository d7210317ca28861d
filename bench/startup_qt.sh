#!/usr/bin/env bash
# Start-up time and resident memory of the Linux program, side by side with a
# minimal Qt 6 Widgets program (one frameless window with one QLineEdit) and,
# where they are installed, rofi showing its run window and dmenu (Debian's
# rofi and suckless-tools); the program also with its setting
# "Applications" on ("applications"), and, with --against, another build's
# program folder (such as one built from an earlier commit) beside this one.
#
#   bench/startup_qt.sh [--runs N] [--against FOLDER]     (15 runs by default)
#
# On a virtual X display of its own, with settings folders of its own in
# build/startup-qt/ (the default skin remembered, so no dialog asks for
# one), it starts each program N times, in N rounds that start each once,
# in a new random order each round, and measures:
#   - the time from launch until the program's window is mapped (an X event,
#     not a poll: see bench/launch_until_mapped.cpp); each of them takes the
#     keyboard focus as its window appears;
#   - VmRSS of the program's process a second after that.
# It prints the medians, the fastest runs and brindlecot's ratios (of times:
# the median of the ratios round by round). Run as root on Debian 12 to have
# missing packages installed.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."
# shellcheck source=scripts/common.sh
source scripts/common.sh
# shellcheck source=bench/startup_common.sh
source bench/startup_common.sh
against=
options=()
while (($#)); do
    if [[ $1 == --against ]]; then
        [[ $# -ge 2 && -x $2/brindlecot ]] || {
            echo "bench/startup_qt.sh: --against needs a program folder holding brindlecot" >&2
            exit 2
        }
        against=$(realpath "$2")
        shift 2
    else
        options+=("$1")
        shift
    fi
done
read_runs_option "bench/startup_qt.sh [--against FOLDER]" "${options[@]}"
readonly root=$PWD
readonly work=$root/build/startup-qt
logs=$work/logs
mkdir -p "$logs"

install_missing cmake ninja-build g++ qt6-base-dev libfontconfig-dev libxcb1-dev xvfb xauth libx11-dev

# --- Clean-up: every process this script started -----------------------------

cleanup() {
    if [[ -n $program_pid ]]; then
        kill "$program_pid" 2>/dev/null || true
    fi
    stop_virtual_display
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# --- Build: the optimised programs, as a user runs them ----------------------

echo "== building"
if ! { cmake --preset release &&
    cmake --build --preset release --target brindlecot minimal_line_edit &&
    g++ -std=c++20 -O2 -Wall -Wextra bench/launch_until_mapped.cpp -o "$work/launch_until_mapped" \
        -lX11; } >"$logs/build.log" 2>&1 </dev/null; then
    grep -v '^\[[0-9]*/[0-9]*\] ' "$logs/build.log" | tail -n 60 >&2
    echo "bench/startup_qt.sh: the build failed, see $logs/build.log" >&2
    exit 1
fi
readonly program_dir=$root/build/release/src
readonly brindlecot=$program_dir/brindlecot
readonly minimal=$root/build/release/bench/qt/minimal_line_edit

# --- Display and settings -----------------------------------------------------

echo "== starting a virtual display"
start_virtual_display
export QT_QPA_PLATFORM=xcb
export XDG_CONFIG_HOME=$work/config
export XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$XDG_CONFIG_HOME/Brindlecot" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
cat >"$XDG_CONFIG_HOME/Brindlecot/Brindlecot.ini" <<EOF
[Skin]
Dir=$program_dir/skins/default/
Name=default.ini
EOF
# The same with the installed applications listed.
readonly applications_config=$work/config-applications
mkdir -p "$applications_config/Brindlecot"
{
    cat "$XDG_CONFIG_HOME/Brindlecot/Brindlecot.ini"
    printf '[Settings]\nApplications=True\n'
} >"$applications_config/Brindlecot/Brindlecot.ini"

# --- Runs -----------------------------------------------------------------------

names=(minimal brindlecot applications)
declare -A titles=([rofi]="rofi - run" [dmenu]="dmenu" [minimal]="Minimal line edit"
    [brindlecot]="Brindlecot" [applications]="Brindlecot" [against]="Brindlecot")
declare -A commands=([rofi]="rofi -show run" [dmenu]="dmenu" [minimal]=$minimal
    [brindlecot]=$brindlecot [applications]=$brindlecot [against]=$against/brindlecot)
for yardstick in dmenu rofi; do
    if command -v "$yardstick" >/dev/null; then
        names=("$yardstick" "${names[@]}")
    fi
done
if [[ -n $against ]]; then
    names+=(against)
fi

# One run of a program by name; "applications" reads its own settings.
run_named() {
    local name=$1
    if [[ $name == applications ]]; then
        # shellcheck disable=SC2086 # the command is words on purpose
        XDG_CONFIG_HOME=$applications_config run_once "$name" "${titles[$name]}" ${commands[$name]}
    else
        # shellcheck disable=SC2086
        run_once "$name" "${titles[$name]}" ${commands[$name]}
    fi
}

echo "== $runs rounds of one run of each, in random order (after one unmeasured run each)"
for name in "${names[@]}"; do
    run_named "$name"
    : >"$work/$name.runs"
done
for ((i = 0; i < runs; i++)); do
    mapfile -t order < <(shuffled "${names[@]}")
    for name in "${order[@]}"; do
        run_named "$name"
    done
    printf '.'
done
echo

# --- Results ----------------------------------------------------------------------

report_medians "${names[@]}"
if grep -qv ' 300x40$' "$work/brindlecot.runs"; then
    echo "warning: brindlecot's window was not always the default skin's 300 x 40" >&2
fi

echo
echo "brindlecot's time against the minimal Qt program's: $(paired_ratio brindlecot minimal)" \
    "(at most 1.02)"
for yardstick in rofi dmenu; do
    if [[ -v "time_ms[$yardstick]" ]]; then
        echo "brindlecot's time against $yardstick's: $(paired_ratio brindlecot "$yardstick")"
    fi
done
echo "brindlecot's memory against the minimal Qt program's:" \
    "$(ratio "${rss_kb[brindlecot]}" "${rss_kb[minimal]}") (at most 1.15)"
echo "brindlecot's time with applications listed against without:" \
    "$(paired_ratio applications brindlecot)"
if [[ -n $against ]]; then
    echo "brindlecot's time against $against's:" \
        "$(paired_ratio brindlecot against)"
fi
