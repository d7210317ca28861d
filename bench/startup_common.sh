# shellcheck shell=bash
# Shared by the timing scripts (bench/startup_*.sh, bench/summon_*.sh): their
# --runs option, a virtual display of the script's own, timed runs of
# programs in turns, their medians, and a warm Wine prefix. Expects $work
# and $logs to name folders; sets runs, DISPLAY, xvfb_pid, program_pid and
# keeper_pid for the caller.
# shellcheck disable=SC2154,SC2034 # $work and $logs are the caller's; program_pid is read by its clean-up

xvfb_pid=
program_pid=
runs=15
# The medians and fastest runs report_medians fills, by program name.
declare -gA time_ms fastest_ms rss_kb

# Reads the one option the timing scripts take, "--runs N", into runs; any
# other argument prints the script's usage and ends it.
read_runs_option() {
    local usage="usage: $1 [--runs N]"
    shift
    while (($#)); do
        case $1 in
        --runs)
            (($# >= 2)) || { echo "$usage" >&2; exit 2; }
            runs=$2
            shift 2
            ;;
        *)
            echo "$usage" >&2
            exit 2
            ;;
        esac
    done
}

# A Wine prefix of the script's own in $work/wineprefix, made once, with the
# server, Wine's services and its desktop kept warm through every run (as
# while a user works; $1 is the keeper program) and the default skin of the
# program folder $2 remembered, so that no dialog asks for one. Sets
# keeper_pid for the caller's clean-up.
start_warm_wine() {
    local keeper_exe=$1 folder=$2
    export WINEPREFIX=$work/wineprefix
    export WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml="
    wineserver -k >/dev/null 2>&1 || true
    if [[ ! -e $WINEPREFIX/.created ]]; then
        rm -rf "$WINEPREFIX"
        mkdir -p "$WINEPREFIX"
        # No window manager: Wine is told not to wait for one.
        {
            wineboot -i &&
                wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f &&
                wineserver -w &&
                touch "$WINEPREFIX/.created"
        } >"$logs/wineboot.log" 2>&1 </dev/null
    fi
    wineserver -p
    wineboot >>"$logs/wineboot.log" 2>&1 </dev/null
    wine "$keeper_exe" >>"$logs/programs.log" 2>&1 </dev/null &
    keeper_pid=$!

    local skin_dir="Z:${folder//\//\\}\\skins\\default\\"
    {
        wine reg add 'HKCU\Software\Brindlecot\Skin' /v Dir /d "$skin_dir" /f &&
            wine reg add 'HKCU\Software\Brindlecot\Skin' /v Name /d default.ini /f
    } >>"$logs/wineboot.log" 2>&1 </dev/null
}

start_virtual_display() {
    : >"$logs/xvfb.display"
    # Without -noreset the server starts afresh whenever its last client
    # leaves, and a client that connects meanwhile may never be answered.
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$logs/xvfb.display" \
        >"$logs/xvfb.log" 2>&1 </dev/null &
    xvfb_pid=$!
    local tries
    for ((tries = 0; tries < 100; tries++)); do
        [[ -s $logs/xvfb.display ]] && break
        sleep 0.1
    done
    [[ -s $logs/xvfb.display ]] || { cat "$logs/xvfb.log" >&2; exit 1; }
    DISPLAY=:$(head -n 1 "$logs/xvfb.display")
    export DISPLAY
}

stop_virtual_display() {
    if [[ -n $xvfb_pid ]]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
}

# One run: starts the command, waits until its window titled $2 is mapped,
# measures its memory a second later, ends it and appends
# "<ms> <rss kB> <size>" to $work/$1.runs.
run_once() {
    local name=$1 title=$2 out ms pid size rss
    shift 2
    out=$("$work/launch_until_mapped" "$title" 30 "$@" 2>>"$logs/programs.log" </dev/null) || {
        program_pid=${out#timeout }
        echo "$(basename "$0"): $name showed no window within 30 s" >&2
        exit 1
    }
    read -r ms pid size <<<"$out"
    program_pid=$pid
    sleep 1
    rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status")
    kill "$pid"
    while kill -0 "$pid" 2>/dev/null; do
        sleep 0.05
    done
    program_pid=
    echo "$ms $rss $size" >>"$work/$name.runs"
}

# The names given, one a line, in a new random order. Rounds in this order
# let no program always go first or always follow the same one, whose traces
# (what it left warm or freed) would favour or slow the next.
shuffled() {
    shuf -e -- "$@"
}

median() {
    sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

# The median of the ratios of two programs' times, run by run: runs in the
# same round share the machine's mood, which a ratio of medians ignores.
paired_ratio() {
    paste -d' ' <(cut -d' ' -f1 "$work/$1.runs") <(cut -d' ' -f1 "$work/$2.runs") |
        awk '{ print $1 / $2 }' | median | awk '{ printf "%.3f", $1 }'
}

# Fills time_ms, fastest_ms and rss_kb with the medians and the fastest of each named program's runs,
# and prints them as a table. On a shared machine other work slows some runs
# by as much as a program takes; the fastest run is the least disturbed.
report_medians() {
    local name
    for name in "$@"; do
        time_ms["$name"]=$(cut -d' ' -f1 "$work/$name.runs" | median)
        fastest_ms["$name"]=$(cut -d' ' -f1 "$work/$name.runs" | sort -g | head -n 1)
        rss_kb["$name"]=$(cut -d' ' -f2 "$work/$name.runs" | median)
    done
    echo
    echo "| program | start to window mapped, ms (median) | fastest run, ms | resident memory at idle, MiB |"
    echo "|---|---:|---:|---:|"
    for name in "$@"; do
        printf '| %s | %.0f | %.0f | %.1f |\n' "$name" "${time_ms[$name]}" \
            "${fastest_ms[$name]}" "$(awk -v k="${rss_kb[$name]}" 'BEGIN { print k / 1024 }')"
    done
}
