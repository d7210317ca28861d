# shellcheck shell=bash
# Shared by the package tests: a virtual display of the test's own, and the
# check that a console window shows its skin's picture with the magenta cut
# out. Expects $work (a folder of the test's) and a fail function.
# shellcheck disable=SC2154,SC2034 # $work is the caller's, $xvfb_pid its to stop

xvfb_pid=

# Runs a command every tenth of a second until it succeeds, for at most the
# given number of seconds.
wait_until() {
    local seconds=$1 i
    shift
    for ((i = 0; i < seconds * 10; i++)); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# Starts Xvfb on a free display and exports DISPLAY; the caller stops
# $xvfb_pid.
start_display() {
    local file=$work/display
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$file" >"$work/xvfb.log" 2>&1 </dev/null &
    xvfb_pid=$!
    wait_until 10 test -s "$file" || fail "Xvfb did not start"
    DISPLAY=:$(head -n 1 "$file")
    export DISPLAY
}

# A pixel of a picture as "red,green,blue".
pixel() {
    convert "$1" -crop "1x1+$2+$3" +repage \
        -format '%[fx:int(255*r+0.5)],%[fx:int(255*g+0.5)],%[fx:int(255*b+0.5)]' info:
}

# The window (an X window id) is as large as the picture, shows no magenta,
# lets the screen show through the picture's magenta top-left corner, and
# shows the picture's own colour in the middle of its top edge.
check_skinned_window() {
    local window=$1 picture=$2 width height geometry x y
    read -r width height < <(identify -format '%w %h\n' "$picture")
    geometry=$(xwininfo -id "$window")
    x=$(awk '/Absolute upper-left X/ {print $NF}' <<<"$geometry")
    y=$(awk '/Absolute upper-left Y/ {print $NF}' <<<"$geometry")
    [[ $(awk '/Width:/ {print $NF}' <<<"$geometry")x$(awk '/Height:/ {print $NF}' <<<"$geometry") == "${width}x$height" ]] ||
        fail "the window is not the skin's ${width}x$height: $geometry"
    import -window root "$work/screen.png"
    convert "$work/screen.png" -crop "${width}x$height+$x+$y" +repage "$work/window.png"
    [[ $(pixel "$picture" 0 0) == 255,0,255 ]] ||
        fail "the skin's corner is not magenta: the shape check would prove nothing"
    [[ $(pixel "$work/window.png" 0 0) != 255,0,255 ]] ||
        fail "the magenta corner shows: the window is not shaped"
    local magenta
    magenta=$(convert "$work/window.png" -fill black +opaque '#ff00ff' -fill white -opaque '#ff00ff' \
        -format '%[fx:int(mean*w*h+0.5)]' info:)
    ((magenta == 0)) || fail "$magenta magenta pixels show on the screen"
    local middle=$((width / 2))
    [[ $(pixel "$work/window.png" "$middle" 2) == "$(pixel "$picture" "$middle" 2)" ]] ||
        fail "the window does not show its skin's picture"
    echo "the console shows its skin, ${width}x$height at +$x+$y"
}
