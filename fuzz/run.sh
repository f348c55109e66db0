#!/usr/bin/env bash
# Runs every fuzz target built in BUILD for SECONDS each, as many at once as
# the machine has cores (FUZZ_JOBS=N to change), and prints the executions
# and findings of each. A finding is saved under BUILD/fuzz-findings/<target>/;
# copy it to fuzz/<target>/regressions/ once the fault is mended, so that the
# ordinary test run replays it.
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
jobs_at_once=${FUZZ_JOBS:-$(nproc)}
[[ "$jobs_at_once" =~ ^[1-9][0-9]*$ ]] || { echo "FUZZ_JOBS must be a number from 1" >&2; exit 2; }
results="$build/fuzz-results"
rm -rf "$results"
mkdir -p "$results"

# One target; its line of the report goes to $results/<name>, and its log's
# tail too when it failed or found something.
run_target() {
  local name=$1 exe="$build/fuzz/fuzz_$1"
  local corpus="$build/fuzz-corpus/$name" findings="$build/fuzz-findings/$name"
  local log="$build/fuzz-logs/$name.log"
  if [ ! -x "$exe" ]; then
    echo "$name: no fuzz target $exe" >"$results/$name.failed"
    return
  fi
  mkdir -p "$corpus" "$findings" "$(dirname "$log")"
  local before after rc execs
  before=$(find "$findings" -type f | wc -l)
  "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$findings/" "$corpus" "$here/$name/seeds" >"$log" 2>&1
  rc=$?
  after=$(find "$findings" -type f | wc -l)
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  printf '%-18s executions %12s  findings %d  (exit %d)\n' "$name" "${execs:-?}" \
    $((after - before)) "$rc" >"$results/$name"
  if [ "$rc" -ne 0 ] || [ "$after" -ne "$before" ]; then
    { echo "== $name failed:"; tail -30 "$log"; } >"$results/$name.failed"
  fi
}

for name in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs_at_once" ]; do wait -n; done
  echo "== $name: ${seconds} s"
  run_target "$name" &
done
wait

status=0
for name in "${targets[@]}"; do
  if [ -f "$results/$name.failed" ]; then
    cat "$results/$name.failed"
    status=1
  fi
done
echo
for name in "${targets[@]}"; do
  [ -f "$results/$name" ] && cat "$results/$name"
done
exit $status
