#!/usr/bin/env bash
# bench/window/run.sh BUILD_DIR [TASKS]: the Timeline View in the desktop window with TASKS
# tasks (default 10,000), under a private X server: the switch from the Task View, timed in
# the page from the click to the frame after its bars are drawn, and a bar dragged with the
# pointer, with the time between frames and how far the bar lags behind the pointer. The
# same figures in Chromium come from frontend/e2e/viewSwitchBenchmark.e2e.test.ts.
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
tasks=${2:-10000}
cmake --build "$build" --target quillmore_window_bench startup_driver >/dev/null

work=$(mktemp -d /tmp/quillmore-window-bench-XXXXXX)
source "$(dirname "$0")/../support/private_display.sh"

home=$work/home
"$build/bench/startup/startup_driver" seed "$home" "$tasks" >/dev/null 2>&1
db=$home/.local/share/com.quillmore/quillmore.db
# The page is shown in the Task View, with no first-run question: the store is not empty.
HOME=$home XDG_DATA_HOME=$home/.local/share XDG_CONFIG_HOME=$home/.config \
  XDG_CACHE_HOME=$home/.cache "$build/bench/window/quillmore_window_bench" >"$work/app.log" 2>&1 &
pids+=($!)

# The first title recorded that starts with $1, waited for up to $2 seconds.
recorded() {
  for _ in $(seq $(($2 * 10))); do
    local found
    found=$(sqlite3 "$db" "SELECT title FROM tasks WHERE title LIKE '$1%' OR title LIKE 'bench-failed%' LIMIT 1" 2>/dev/null || true)
    if [[ $found == bench-failed* ]]; then echo "$found" >&2; return 1; fi
    if [[ -n $found ]]; then echo "${found#"$1"}"; return; fi
    sleep 0.1
  done
  echo "no $1 recorded; the program said:" >&2
  tail -20 "$work/app.log" >&2
  return 1
}

line=$(recorded bench-switch: 600)
IFS=, read -r switch script layout frame <<<"$line"
shape=$(recorded bench-shape: 60)
line=$(recorded bench-bar: 60)
IFS=, read -r grab_x grab_y <<<"$line"
# Where the page's coordinates lie on the screen: a first pointer move is reported by the page.
window=$(xdotool search --sync --onlyvisible --name '^Quillmore$' | head -n1)
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove $((X + 300)) $((Y + 300))
line=$(recorded bench-pointer: 20)
IFS=, read -r page_x page_y <<<"$line"
offset_x=$((X + 300 - page_x))
offset_y=$((Y + 300 - page_y))
start_x=$((offset_x + grab_x))
start_y=$((offset_y + grab_y))
xdotool mousemove "$start_x" "$start_y"
sleep 0.3
xdotool mousedown 1
for step in $(seq 1 60); do
  xdotool mousemove "$((start_x + step * 4))" "$start_y"
  sleep 0.016
done
sleep 0.5
xdotool mouseup 1
IFS=, read -r frame_median frame_p95 lag_median lag_max frames <<<"$(recorded bench-drag: 30)"

median() { tr ' ' '\n' <<<"$1" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
echo "Timeline View in the desktop window, $tasks tasks (WebKitGTK, software painting):"
echo "  switch from the Task View to the frame after its bars: median $(median "$switch") ms (runs: $switch);" \
  "of which script $script ms, style and layout $layout ms, to the frame $frame ms"
echo "  the grid: $shape"
echo "  a bar dragged 240 px with the pointer, $frames frames: between frames median $frame_median ms, p95 $frame_p95 ms (target < 16 ms);" \
  "the bar behind the pointer median $lag_median px, at most $lag_max px"
