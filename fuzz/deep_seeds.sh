#!/usr/bin/env bash
# fuzz/deep_seeds.sh DIR: writes seeds far beyond the usual input size into DIR: arguments
# nested around the depth limit and far past it in each kind of JSON argument, and large
# but shallow bodies. The first byte of each selects the command (see dispatch_fuzzer.cc).
set -euo pipefail
dir=${1:?usage: fuzz/deep_seeds.sh DIR}
mkdir -p "$dir"

repeat() { printf "%*s" "$2" "" | tr ' ' "$1"; }
nested_arrays() { repeat '[' "$1"; repeat ']' "$1"; }
nested_objects() {
  local depth=$1
  printf '%s' "$(printf '{"k":%.0s' $(seq "$depth"))null"
  repeat '}' "$depth"
}

# command selectors: 0 load_all, 10 create_task, 11 update_task, 19 replace_tags, 20 create_timeblock
seed() { printf "\\x$(printf %02x "$2")" >"$dir/$1"; cat >>"$dir/$1"; }

for depth in 510 511 512 513 25000; do
  printf '{"id":"t","data":{"tags":%s}}' "$(nested_arrays "$depth")" | seed "update_task_tags_$depth" 11
done
printf '{"tags":%s}' "$(nested_arrays 100000)" | seed replace_tags_deep 19
printf '{"data":{"projectId":"project-inbox","title":"T","checklist":[%s]}}' \
  "$(nested_objects 600)" | seed create_task_deep_checklist 10
printf '{"title":"B","startSlot":%s,"endSlot":2,"color":"#000000"}' "$(nested_arrays 2000)" \
  | seed create_timeblock_deep_slot 20
nested_objects 3000 | seed load_all_deep 0
printf '{"data":{"projectId":"project-inbox","title":"T","notes":"%s"}}' "$(repeat n 60000)" \
  | seed create_task_long_notes 10
printf '{"tags":[%s{"label":"last","color":"#000000"}]}' \
  "$(printf '{"label":"t%d","color":"#000000"},' $(seq 300))" | seed replace_tags_many 19
