#!/usr/bin/env bash
# Runs every fuzz target built in BUILD for SECONDS each, one after another,
# and prints the executions and findings of each. A finding is saved under
# BUILD/fuzz-findings/<target>/; copy it to fuzz/<target>/regressions/ once
# the fault is mended, so that the ordinary test run replays it.
# Usage: fuzz/run.sh BUILD SECONDS [TARGET...]
set -uo pipefail
build=$(cd "$1" && pwd)
seconds=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for dir in "$here"/*/; do targets+=("$(basename "$dir")"); done
fi

status=0
report=()
for name in "${targets[@]}"; do
  exe="$build/fuzz/fuzz_$name"
  [ -x "$exe" ] || { echo "no fuzz target $exe" >&2; status=1; continue; }
  corpus="$build/fuzz-corpus/$name"
  findings="$build/fuzz-findings/$name"
  log="$build/fuzz-logs/$name.log"
  mkdir -p "$corpus" "$findings" "$(dirname "$log")"
  before=$(find "$findings" -type f | wc -l)
  echo "== $name: ${seconds} s"
  "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$findings/" "$corpus" "$here/$name/seeds" >"$log" 2>&1
  rc=$?
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  found=$(( $(find "$findings" -type f | wc -l) - before ))
  [ "$rc" -ne 0 ] || [ "$found" -ne 0 ] && { status=1; tail -30 "$log"; }
  report+=("$(printf '%-18s executions %12s  findings %d  (exit %d)' "$name" "${execs:-?}" "$found" "$rc")")
done
echo
printf '%s\n' "${report[@]}"
exit $status
