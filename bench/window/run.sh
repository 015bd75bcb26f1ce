#!/usr/bin/env bash
# bench/window/run.sh BUILD_DIR [TASKS]: the Timeline View in the desktop window with TASKS
# tasks (default 10,000), under a private X server: the switch from the Task View, timed in
# the page from the click to the frame after its bars are drawn, and a bar dragged with the
# pointer, with the time between frames and how far the bar lags behind the pointer. Then the
# same probe and drag in headless Chromium on a copy of the same store through quillmore-http,
# in the window's viewport, and each figure of the window against Chromium's.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-build}" && pwd)
tasks=${2:-10000}
cmake --build "$build" --target quillmore_window_bench startup_driver quillmore-http >/dev/null
dist=$(sed -n 's/^QUILLMORE_FRONTEND_DIST:INTERNAL=//p' "$build/CMakeCache.txt")

work=$(mktemp -d /tmp/quillmore-window-bench-XXXXXX)
source "$here/../support/private_display.sh"

home=$work/home
"$build/bench/startup/startup_driver" seed "$home" "$tasks" >/dev/null 2>&1
db=$home/.local/share/com.quillmore/quillmore.db
# Chromium's store is taken before the window writes its figures into the window's.
sqlite3 "$db" ".backup '$work/chromium.db'"
# The page is shown in the Task View, with no first-run question: the store is not empty.
HOME=$home XDG_DATA_HOME=$home/.local/share XDG_CONFIG_HOME=$home/.config \
  XDG_CACHE_HOME=$home/.cache "$build/bench/window/quillmore_window_bench" >"$work/app.log" 2>&1 &
app=$!
pids+=("$app")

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

# The value after "$2:" in the records of $1; a record missing is a step that broke.
field() {
  local value
  value=$(sed -n "s/^$2://p" "$1")
  if [[ -z $value ]]; then echo "no $2 in $1" >&2; return 1; fi
  echo "${value%%$'\n'*}"
}

recorded bench-switch: 600 >/dev/null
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
recorded bench-drag: 30 >/dev/null
sqlite3 "$db" "SELECT title FROM tasks WHERE title LIKE 'bench-%'" >"$work/window.txt"
# The window is closed so that it takes no share of the machine from Chromium.
kill "$app" 2>/dev/null || true
wait "$app" 2>/dev/null || true

"$build/tools/http/quillmore-http" --port 0 --db "$work/chromium.db" --static "$dist" >"$work/http.log" 2>&1 &
pids+=($!)
origin=
for _ in $(seq 100); do
  origin=$(sed -n 's/^Listening on //p' "$work/http.log")
  [[ -n $origin ]] && break
  sleep 0.05
done
if [[ -z $origin ]]; then echo "quillmore-http did not start:" >&2; cat "$work/http.log" >&2; exit 1; fi
line=$(field "$work/window.txt" bench-page)
IFS=, read -r page_width page_height <<<"$line"
node "$here/chromium_timeline.mjs" "$origin" "$here/timeline_probe.js" "$page_width" "$page_height" >"$work/chromium.txt"

median() { tr ' ' '\n' <<<"$1" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
switch_median() { local line; line=$(field "$1" bench-switch); median "${line%%,*}"; }
frame_median() { local line; line=$(field "$1" bench-drag); echo "${line%%,*}"; }

# The figures of the records in $2, under the heading $1.
report() {
  local line switch script layout frame frame_median frame_p95 lag_median lag_max frames
  line=$(field "$2" bench-switch)
  IFS=, read -r switch script layout frame <<<"$line"
  line=$(field "$2" bench-drag)
  IFS=, read -r frame_median frame_p95 lag_median lag_max frames <<<"$line"
  echo "$1"
  echo "  switch from the Task View to the frame after its bars: median $(median "$switch") ms (runs: $switch);" \
    "of which script $script ms, style and layout $layout ms, to the frame $frame ms"
  echo "  the grid: $(field "$2" bench-shape)"
  echo "  a bar dragged 240 px with the pointer, $frames frames: between frames median $frame_median ms, p95 $frame_p95 ms (target < 16 ms);" \
    "the bar behind the pointer median $lag_median px, at most $lag_max px"
}
# One figure of the window against Chromium's: $1 its name, $2 and $3 the two, $4 the target.
versus() { awk -v name="$1" -v w="$2" -v c="$3" -v target="$4" 'BEGIN { printf "%s: window %s ms, Chromium %s ms: %.2f× (%s)\n", name, w, c, w / c, target }'; }

report "Timeline View in the desktop window, $tasks tasks, page ${page_width}x$page_height (WebKitGTK, software painting):" "$work/window.txt"
report "The same in headless Chromium through quillmore-http, same store and viewport:" "$work/chromium.txt"
versus switch "$(switch_median "$work/window.txt")" "$(switch_median "$work/chromium.txt")" "target 2×"
versus "drag frames" "$(frame_median "$work/window.txt")" "$(frame_median "$work/chromium.txt")" "target: window < 16 ms"
