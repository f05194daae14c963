#!/usr/bin/env bash
# Starts the game program in a real window (on a virtual display when there is none), takes a
# screenshot of the window, checks that it shows a picture and not a blank, answers the first
# start's age gate and consent form with the mouse, confirms the tutorial's first two bubbles,
# drags the top-left mutant onto its neighbour as the tutorial asks and checks that they merged.
set -euo pipefail
game=$1
out=${2:-/tmp/vexlorn-screenshots}
mkdir -p "$out"
log="$out/game.log"
# Always a display of its own: a display shared with other tests (or a dead one) must not decide
# whether this window shows. The server picks a free display number itself (-displayfd), so
# virtual displays started at the same moment never race for one.
rm -f "$out/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$out/display" 2>"$out/xvfb.log" &
xvfb=$!
pid=""
trap 'kill $pid $xvfb 2>/dev/null || true' EXIT
for _ in $(seq 1 100); do
  [[ -s "$out/display" ]] && break
  sleep 0.1
done
[[ -s "$out/display" ]] || { echo "the virtual display did not start"; cat "$out/xvfb.log"; exit 1; }
export DISPLAY=":$(head -n 1 "$out/display")"
# A fresh data folder: a save of an earlier run must not change the field the test drags on.
rm -rf "$out/data"
# X11 only: without it, SDL would try other video drivers and open a window nobody can see.
SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$game" --seconds 60 --data "$out/data" >"$log" 2>&1 &
pid=$!

# Up to 30 seconds: a sanitizer build on a busy machine can take long to open its window.
window=""
for _ in $(seq 1 300); do
  window=$(xdotool search --name '^Vexlorn$' 2>/dev/null | head -n 1 || true)
  [[ -n "$window" ]] && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if [[ -z "$window" ]]; then
  echo "no window appeared on display $DISPLAY"
  xdpyinfo >/dev/null 2>&1 && echo "the display answers" || echo "the display does not answer"
  kill -0 "$pid" 2>/dev/null && echo "the game is still running" || echo "the game has ended"
  cat "$log"
  exit 1
fi

# The window opens before the game has drawn its art: wait for a picture, up to 20 seconds.
shot="$out/window.png"
for _ in $(seq 1 40); do
  sleep 0.5
  import -window "$window" "$shot"
  colours=$(convert "$shot" -format '%k' info:)
  deviation=$(convert "$shot" -colorspace Gray -format '%[fx:standard_deviation]' info:)
  awk -v c="$colours" -v d="$deviation" 'BEGIN { exit !(c > 50 && d > 0.05) }' && break
done
geometry=$(identify -format '%w %h' "$shot")
echo "screenshot $shot: $geometry, $colours colours, grey deviation $deviation"
[[ "$geometry" == "540 960" ]] || { echo "unexpected window size"; exit 1; }
awk -v c="$colours" -v d="$deviation" 'BEGIN { exit !(c > 50 && d > 0.05) }' || { echo "the window looks blank"; exit 1; }
sleep 0.5

# A first start asks the age (the slider runs from x 90 to 450 at y 534; x 198 is 30 years), then,
# with no location service set, consent (Yes at y 577); play starts after the camera's zoom.
click() {
  xdotool mousemove --window "$window" "$1" "$2" mousedown 1
  sleep 0.1
  xdotool mouseup 1
  sleep 0.4
}
click 198 534
import -window "$window" "$out/age-gate.png"
click 270 629
sleep 0.5
import -window "$window" "$out/consent-form.png"
click 270 577
sleep 3.5

# A new player: the tutorial's bubble stands over the bottom rows, its "Tap to continue" button at
# (409, 862) from the top-left corner once its text is typed. Clicks while the text is still typing
# (or after the second bubble) do nothing, so a few clicks a while apart confirm both bubbles.
for _ in $(seq 1 5); do
  xdotool mousemove --window "$window" 409 862 click 1
  sleep 1.5
done
import -window "$window" "$out/tutorial-merge.png"

# The camera shows 48 pixels per world unit: slot (0, 0) is at x 126, slot (0, 1) at x 222, and the
# body of a top-row mutant at y 480 from the top of the window.
xdotool mousemove --window "$window" 126 480 mousedown 1
for x in 140 160 180 200 222; do
  sleep 0.05
  xdotool mousemove --window "$window" "$x" 480
done
sleep 0.1
xdotool mouseup 1
sleep 0.5
import -window "$window" "$out/after-merge.png"
kill -TERM "$pid"  # SDL turns it into a quit event: the program ends as if the window was closed
wait "$pid"
pid=""
cat "$log"
grep -E -q 'field [0-9]+ 2 1 1 \|' "$log" || { echo "the drag did not merge the two mutants"; exit 1; }
# The start-up figures bench/startup.py reads.
for line in 'first frame \(loading\) shown [0-9]+ ms after launch' 'first frame of play shown [0-9]+ ms after launch'; do
  grep -E -q "^vexlorn: $line$" "$log" || { echo "no start-up line matching \"$line\""; exit 1; }
done
