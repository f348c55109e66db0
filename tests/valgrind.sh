#!/usr/bin/env bash
# Runs the link, settings and command-line tests under Valgrind's memcheck,
# the programs they start included. Any error, or any byte definitely lost,
# fails the run. Usage: tests/valgrind.sh BUILD [TEST...]
set -uo pipefail
build=$(cd "$1" && pwd)
shift
here=$(cd "$(dirname "$0")" && pwd)
# tst_pty_link is left out: its megabyte reply, one read call per byte,
# outlasts Qt Test's five-minute limit under memcheck.
tests=(tst_at_exchange tst_serial_link tst_connection tst_commands tst_emulated_link
       tst_value_rules tst_device_settings tst_read_all_settings tst_settings_listing tst_read_emulated
       tst_read_command tst_ravonelctl_probe)
[ $# -gt 0 ] && tests=("$@")
status=0
start=$SECONDS
for name in "${tests[@]}"; do
  # Each test folder's executable lists its classes when run without one.
  exe=""
  for suite in "$build"/tests/*/tests_*; do
    if [ -x "$suite" ] && "$suite" 2>&1 | grep -qx "  $name"; then exe=$suite; break; fi
  done
  [ -n "$exe" ] || { echo "missing $name" >&2; status=1; continue; }
  t0=$SECONDS
  log="$build/valgrind-logs/$name.log"
  mkdir -p "$(dirname "$log")"
  rm -f "$log" "$log".*
  # ravonelctl at the real pace: under memcheck the accelerated clock's
  # shortened silences would outrun the slowed programs.
  QT_QPA_PLATFORM=offscreen RAVONEL_TEST_CLOCK_FACTOR=1 valgrind --tool=memcheck --error-exitcode=99 --leak-check=full \
    --errors-for-leak-kinds=definite --show-leak-kinds=definite --suppressions="$here/valgrind.supp" \
    --trace-children=yes \
    --trace-children-skip='*/runuser,*/test,/usr/*' --log-file="$log.%p" "$exe" "$name" >"$log" 2>&1
  rc=$?
  errors=$(cat "$log".* 2>/dev/null | awk '/ERROR SUMMARY/ {sum += $4} END {print sum + 0}')
  printf '%-24s exit %3d  memcheck errors %s  %4d s\n' "$name" "$rc" "${errors:-?}" $((SECONDS - t0))
  if [ "$rc" -ne 0 ]; then status=1; tail -20 "$log"; fi
done
echo "valgrind: $((SECONDS - start)) s in all"
exit $status
