#!/usr/bin/env bash
# A day of typing into the Linux program: bench/qt/soak_qt types lines
# through XTest on a virtual display of its own with openbox (expressions,
# completions taken back, recalled lines, a launch of `true`, "!hide" and
# back, the log window, the launch editor opened and cancelled, the skin
# loaded again through the file dialog) and reports the console's resident
# memory, open file descriptors and X resources after a warm-up and at the
# end. Two runs: logging off, then logging on with the log window opened
# every tenth line.
#
#   bench/soak_qt.sh [--lines N] [--warmup N] [--only KIND]
#                                      (10000 after 500 by default)
#
# --only KIND types lines of one kind only (expression, completion, recall,
# launch, collapse, editor, skin, log), to tell which kind a growth comes from.
# The first run fails if memory grew by more than 1 MiB or the descriptors
# or X resources did not come back to where they were after the warm-up.
# Each run takes some 150 ms a line. Run as root on Debian 12 to have
# missing packages installed.
set -euo pipefail

lines=10000
warmup=500
only=()
usage() {
    echo "usage: bench/soak_qt.sh [--lines N] [--warmup N] [--only KIND]" >&2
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
# shellcheck source=scripts/common.sh
source scripts/common.sh
readonly logs=$PWD/build/soak-qt
mkdir -p "$logs"

install_missing cmake ninja-build g++ qt6-base-dev libfontconfig-dev libgtest-dev libgmock-dev libbenchmark-dev \
    libx11-dev libxext-dev libxtst-dev libxres-dev xvfb openbox

echo "== building"
if ! { cmake --preset dev && cmake --build --preset dev --target soak_qt; } \
    >"$logs/build.log" 2>&1 </dev/null; then
    grep -v '^\[[0-9]*/[0-9]*\] ' "$logs/build.log" | tail -n 60 >&2
    echo "bench/soak_qt.sh: the build failed, see $logs/build.log" >&2
    exit 1
fi
readonly driver=$PWD/build/dev/bench/qt/soak_qt

echo "== logging off: $warmup lines to warm up, then $lines"
status=0
"$driver" --warmup "$warmup" --lines "$lines" "${only[@]}" --check || status=$?
echo "== logging on, the log window every tenth line"
"$driver" --warmup "$warmup" --lines "$lines" "${only[@]}" --log || status=$?
exit "$status"
