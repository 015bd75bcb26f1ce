#!/usr/bin/env bash
# bench/window/run.sh BUILD_DIR [TASKS] (ROUNDS=n): the Timeline View in the desktop window with TASKS
# tasks (default 10,000), under a private X server: the switch from the Task View, timed in
# the page from the click to the frame after its bars are drawn, and a bar dragged with the
# pointer, with the time between frames and how far the bar lags behind the pointer. Then the
# same probe and drag in headless Chromium on a copy of the same store through quillmore-http,
# in the window's viewport, and each figure of the window against Chromium's. The two take
# turns for ROUNDS rounds (default 3), each on a fresh copy of the store, so that a machine
# slowing down or speeding up meanwhile weighs on both alike.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-build}" && pwd)
tasks=${2:-10000}
rounds=${ROUNDS:-3}
cmake --build "$build" --target quillmore_window_bench startup_driver quillmore-http >/dev/null
dist=$(sed -n 's/^QUILLMORE_FRONTEND_DIST:INTERNAL=//p' "$build/CMakeCache.txt")

work=$(mktemp -d /tmp/quillmore-window-bench-XXXXXX)
# Every program the benchmark starts keeps its files in here, removed at the end.
export TMPDIR=$work
source "$here/../support/private_display.sh"

seed=$work/seed
"$build/bench/startup/startup_driver" seed "$seed" "$tasks" >/dev/null 2>&1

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

# One round in the window: the switch and the drag on a fresh copy of the seeded store.
window_round() {
  local round=$1 home=$work/home-$1
  cp -a "$seed" "$home"
  db=$home/.local/share/com.quillmore/quillmore.db
  # The page is shown in the Task View, with no first-run question: the store is not empty.
  HOME=$home XDG_DATA_HOME=$home/.local/share XDG_CONFIG_HOME=$home/.config \
    XDG_CACHE_HOME=$home/.cache "$build/bench/window/quillmore_window_bench" >"$work/app.log" 2>&1 &
  app=$!
  pids+=("$app")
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
  sqlite3 "$db" "SELECT title FROM tasks WHERE title LIKE 'bench-%'" >"$work/window-$round.txt"
  # The window is closed so that it takes no share of the machine from Chromium.
  kill "$app" 2>/dev/null || true
  wait "$app" 2>/dev/null || true
}

# One round in Chromium: the same probe on its own copy of the seeded store.
chromium_round() {
  local round=$1 http origin line page_width page_height
  sqlite3 "$seed/.local/share/com.quillmore/quillmore.db" ".backup '$work/chromium-$round.db'"
  "$build/tools/http/quillmore-http" --port 0 --db "$work/chromium-$round.db" --static "$dist" >"$work/http.log" 2>&1 &
  http=$!
  pids+=("$http")
  origin=
  for _ in $(seq 100); do
    origin=$(sed -n 's/^Listening on //p' "$work/http.log")
    [[ -n $origin ]] && break
    sleep 0.05
  done
  if [[ -z $origin ]]; then echo "quillmore-http did not start:" >&2; cat "$work/http.log" >&2; exit 1; fi
  line=$(field "$work/window-1.txt" bench-page)
  IFS=, read -r page_width page_height <<<"$line"
  node "$here/chromium_timeline.mjs" "$origin" "$here/timeline_probe.js" "$page_width" "$page_height" >"$work/chromium-$round.txt"
  kill "$http" 2>/dev/null || true
  wait "$http" 2>/dev/null || true
}

for round in $(seq "$rounds"); do
  window_round "$round"
  chromium_round "$round"
done

median() { tr ' ' '\n' <<<"$1" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
# Field $2 (1-based, comma-separated) of the "$1:" record in every round's file of side $3.
across() { local f out=; for f in "$work/$3"-*.txt; do out+="$(cut -d, -f"$2" <<<"$(field "$f" "$1")") "; done; echo "${out% }"; }
switch_median() { median "$(across bench-switch 1 "$1")"; }
frame_median() { median "$(across bench-drag 1 "$1")"; }

# The figures of side $2's rounds (window or chromium), under the heading $1: each the median
# over the rounds, the switch's over all its runs.
report() {
  local switch
  switch=$(across bench-switch 1 "$2")
  echo "$1"
  echo "  switch from the Task View to the frame after its bars: median $(median "$switch") ms (runs: $switch);" \
    "of which script $(median "$(across bench-switch 2 "$2")") ms, style and layout" \
    "$(median "$(across bench-switch 3 "$2")") ms, to the frame $(median "$(across bench-switch 4 "$2")") ms"
  echo "  the grid: $(field "$work/$2-1.txt" bench-shape)"
  echo "  a bar dragged 240 px with the pointer, $(median "$(across bench-drag 5 "$2")") frames:" \
    "between frames median $(frame_median "$2") ms, p95 $(median "$(across bench-drag 2 "$2")") ms (target < 16 ms);" \
    "the bar behind the pointer median $(median "$(across bench-drag 3 "$2")") px," \
    "at most $(tr ' ' '\n' <<<"$(across bench-drag 4 "$2")" | sort -n | tail -n1) px"
}
# One figure of the window against Chromium's: $1 its name, $2 and $3 the two, $4 the target.
versus() { awk -v name="$1" -v w="$2" -v c="$3" -v target="$4" 'BEGIN { printf "%s: window %s ms, Chromium %s ms: %.2f× (%s)\n", name, w, c, w / c, target }'; }

IFS=, read -r page_width page_height <<<"$(field "$work/window-1.txt" bench-page)"
echo "$rounds rounds, the window and Chromium in turn:"
report "Timeline View in the desktop window, $tasks tasks, page ${page_width}x$page_height (WebKitGTK, software painting):" window
report "The same in headless Chromium through quillmore-http, same store and viewport:" chromium
versus switch "$(switch_median window)" "$(switch_median chromium)" "target 2×"
versus "drag frames" "$(frame_median window)" "$(frame_median chromium)" "target: window < 16 ms"
