#!/usr/bin/env bash
# A CSV import of ROWS rows (default 10,000) end to end in the real window: from the file picked
# in the native open dialog, through the page's mapping dialog, to the last task in the store and
# to the board drawn after the page's notice of the stored import. The floor is the same records
# stored by one import command straight through quillmore-invoke in the same run. Under a
# private X server and session bus.   Usage: bench/csv_import/run.sh BUILD_DIR
# BENCH_TMP picks the folder of the databases (default /tmp); on a tmpfs such as /dev/shm the
# store's commits cost no disk flush, which leaves the page's and the shell's share.
# Needs the page's listener of the menu's Import CSV event.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$(cd "${1:?usage: bench/csv_import/run.sh BUILD_DIR}" && pwd)
rows=${ROWS:-10000}
cmake --build "$build" --target real_page_tests_app quillmore-invoke >/dev/null
app=$build/tests/window/real_page_tests_app
invoke=$build/tools/invoke/quillmore-invoke

work=$(mktemp -d "${BENCH_TMP:-/tmp}/quillmore-csv-bench-XXXXXX")
# Every program the benchmark starts keeps its files in here, removed at the end.
export TMPDIR=$work
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill -- "-$pid" 2>/dev/null || kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

now() { date +%s.%N; }
elapsed() { echo "$2 - $1" | bc -l; }

# The file: ten projects, a status, tags and notes per row.
home=$work/home
mkdir -p "$home/.local/share" "$home/.config" "$home/.cache"
csv=$home/tasks.csv
python3 - "$csv" "$rows" <<'PY'
import sys
path, rows = sys.argv[1], int(sys.argv[2])
with open(path, "w") as out:
    out.write("Title,Project,Status,Tags,Notes")
    for i in range(rows):
        out.write(f'\nBench task {i},Project {i % 10},{"done" if i % 3 == 0 else "open"},bench; t{i % 5},"Note {i}, with a comma"')
PY

# The floor: the same records, stored by one import command through the dispatcher.
python3 - "$rows" >"$work/floor.jsonl" <<'PY'
import json, sys, uuid
rows = int(sys.argv[1])
projects = [{"id": str(uuid.uuid4()), "areaId": "area-inbox", "title": f"Project {i}", "color": "amber", "sortOrder": i + 1, "archived": False} for i in range(10)]
tasks = [{"id": str(uuid.uuid4()), "projectId": projects[i % 10]["id"], "title": f"Bench task {i}", "status": "completed" if i % 3 == 0 else "open",
          "tags": ["bench", f"t{i % 5}"], "notes": f"Note {i}, with a comma", "checklist": [], "sortOrder": i // 10} for i in range(rows)]
print(json.dumps({"cmd": "import_records", "args": {"replaceExisting": False, "areas": [], "projects": projects, "tasks": tasks}}))
PY
start=$(now)
"$invoke" "$work/floor.db" <"$work/floor.jsonl" >"$work/floor.out" 2>/dev/null
floor=$(elapsed "$start" "$(now)")
if grep -q '"err"' "$work/floor.out"; then echo "floor run failed: $(grep -m1 '"err"' "$work/floor.out")"; exit 1; fi

source "$(dirname "$0")/../support/private_display.sh"
export HOME=$home XDG_DATA_HOME=$home/.local/share XDG_CONFIG_HOME=$home/.config \
  XDG_CACHE_HOME=$home/.cache XDG_RUNTIME_DIR=$work

db=$home/.local/share/com.quillmore/quillmore.db
count() { sqlite3 -cmd ".timeout 2000" "$db" "select count(*) from tasks where title $1" 2>/dev/null || echo 0; }

setsid "$app" >"$work/stdout" 2>"$work/stderr" &
pids+=($!)
for _ in $(seq 600); do [[ $(count "= 'probe-ready'") -ge 1 ]] && break; sleep 0.1; done
[[ $(count "= 'probe-ready'") -ge 1 ]] || { echo "the page never became ready: $(tail -3 "$work/stderr")"; exit 1; }

gdbus call --session --dest com.quillmore --object-path /com/quillmore --method org.gtk.Actions.Activate \
  menu "[<'import_csv'>]" "{}" >/dev/null
timeout 30 xdotool search --sync --name '^Open$' windowfocus --sync %1 >/dev/null ||
  { echo "no open dialog: does the page listen to the menu's Import CSV?"; exit 1; }
# A dialog just mapped may not yet take keys, and the entry's completion runs behind the typing.
sleep 1
xdotool key --clearmodifiers ctrl+l
sleep 0.3
xdotool type --delay 20 "$csv"
sleep 0.5
xdotool key --clearmodifiers Return
start=$(now)
# Ten minutes at the most.
stored_at=
for _ in $(seq 6000); do
  if [[ -z $stored_at && $(count "like 'Bench task %'") -ge $rows ]]; then stored_at=$(now); fi
  [[ -n $stored_at && $(count "= 'probe-import-drawn'") -ge 1 ]] && break
  sleep 0.05
done
drawn_at=$(now)
stored=$(count "like 'Bench task %'")
[[ $stored -ge $rows ]] || { echo "only $stored of $rows tasks reached the store"; exit 1; }
[[ $(count "= 'probe-import-drawn'") -ge 1 ]] || { echo "the page never told of the import"; exit 1; }

printf '%d-row CSV import, file picked in the open dialog to:\n' "$rows"
printf '  floor (the same records in one import command through quillmore-invoke): %.2f s\n' "$floor"
printf '  desktop shell, last task stored: %.2f s\n' "$(elapsed "$start" "$stored_at")"
printf '  desktop shell, board drawn after the notice of the stored import: %.2f s (%.1fx the floor)\n' \
  "$(elapsed "$start" "$drawn_at")" "$(echo "($drawn_at - $start) / $floor" | bc -l)"

cleanup
trap - EXIT
"$(dirname "$0")/big_field.sh" "$build"
