#!/usr/bin/env bash
# A CSV file of one task whose notes are one field of MB megabytes (default 50), quoted, against
# the same file with the field unquoted (the floor): from the file picked in the native open
# dialog to the mapping dialog drawn, and the peak memory (VmHWM) of the web process and of the
# program by then. Each file in a fresh program under a private X server and session bus.
#   Usage: bench/csv_import/big_field.sh BUILD_DIR
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$(cd "${1:?usage: bench/csv_import/big_field.sh BUILD_DIR}" && pwd)
megabytes=${MB:-50}
cmake --build "$build" --target csv_file_tests_app >/dev/null
app=$build/tests/window/csv_file_tests_app

work=$(mktemp -d "${BENCH_TMP:-/tmp}/quillmore-csv-field-XXXXXX")
pids=()
source "$(dirname "$0")/../support/private_display.sh"

now() { date +%s.%N; }

# The notes hold no comma, quote or line end, so the unquoted file reads the same field.
for form in quoted unquoted; do
  python3 - "$work/preview-$form.csv" "$megabytes" "$form" <<'PY'
import sys
path, megabytes, form = sys.argv[1], int(sys.argv[2]), sys.argv[3]
words = "lorem ipsum dolor sit amet consectetur adipiscing elit "
field = (words * (megabytes * 1_000_000 // len(words) + 1))[: megabytes * 1_000_000]
with open(path, "w") as out:
    out.write("Title,Notes\nBig notes," + (f'"{field}"' if form == "quoted" else field) + "\n")
PY
done

peak_kb() { awk '/^VmHWM:/ { print $2 }' "/proc/$1/status" 2>/dev/null || echo 0; }

# Runs one file; prints "seconds web-peak-kB program-peak-kB".
measure() {
  local form=$1 home=$work/home-$1
  mkdir -p "$home/.local/share" "$home/.config" "$home/.cache"
  local db=$home/.local/share/com.quillmore/quillmore.db
  records() { sqlite3 -cmd ".timeout 2000" "$db" "select count(*) from tag_definitions where label like 'csv|%|$1%'" 2>/dev/null || echo 0; }
  HOME=$home XDG_DATA_HOME=$home/.local/share XDG_CONFIG_HOME=$home/.config \
    XDG_CACHE_HOME=$home/.cache XDG_RUNTIME_DIR=$work setsid "$app" >"$work/stdout-$form" 2>"$work/stderr-$form" &
  local app_pid=$!
  pids+=("$app_pid")
  for _ in $(seq 600); do [[ $(records ready) -ge 1 ]] && break; sleep 0.1; done
  [[ $(records ready) -ge 1 ]] || { echo "the page never became ready: $(tail -3 "$work/stderr-$form")" >&2; return 1; }
  gdbus call --session --dest com.quillmore --object-path /com/quillmore --method org.gtk.Actions.Activate \
    menu "[<'import_csv'>]" "{}" >/dev/null
  timeout 30 xdotool search --sync --name '^Open$' windowfocus --sync %1 >/dev/null || { echo "no open dialog" >&2; return 1; }
  sleep 1
  xdotool key --clearmodifiers ctrl+l
  sleep 0.3
  xdotool type --delay 20 "$work/preview-$form.csv"
  sleep 0.5
  xdotool key --clearmodifiers Return
  local start
  start=$(now)
  # Five minutes at the most.
  for _ in $(seq 6000); do [[ $(records dialog:) -ge 1 ]] && break; sleep 0.05; done
  local drawn
  drawn=$(now)
  [[ $(records dialog:) -ge 1 ]] || { echo "the $form file's dialog never opened: $(tail -3 "$work/stderr-$form")" >&2; return 1; }
  local web
  web=$(ps -s "$app_pid" -o pid=,comm= | awk '$2 ~ /^WebKitWebProces/ { print $1; exit }')
  echo "$(echo "$drawn - $start" | bc -l) $(peak_kb "${web:-0}") $(peak_kb "$app_pid")"
  kill -- "-$app_pid" 2>/dev/null || true
  wait "$app_pid" 2>/dev/null || true
}

measure quoted >"$work/quoted"
measure unquoted >"$work/unquoted"
read -r quoted_s quoted_web quoted_app <"$work/quoted"
read -r plain_s plain_web plain_app <"$work/unquoted"
printf 'one %d MB notes field, file picked in the open dialog to the mapping dialog drawn:\n' "$megabytes"
printf '  floor (the field unquoted): %.2f s, peak memory: web process %.0f MB, program %.0f MB\n' \
  "$plain_s" "$(echo "$plain_web / 1024" | bc -l)" "$(echo "$plain_app / 1024" | bc -l)"
printf '  the field quoted: %.2f s (%.1fx the floor), peak memory: web process %.0f MB, program %.0f MB\n' \
  "$quoted_s" "$(echo "$quoted_s / $plain_s" | bc -l)" "$(echo "$quoted_web / 1024" | bc -l)" \
  "$(echo "$quoted_app / 1024" | bc -l)"
