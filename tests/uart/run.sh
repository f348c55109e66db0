#!/usr/bin/env bash
# The programs on Linux's own serial driver: a small guest under QEMU
# (software emulation) boots Debian's kernel with an initramfs made for the
# run from this build, its shared libraries and busybox, and runs ravonelctl
# on its second UART (a 16550A, /dev/ttyS1, Linux's 8250 driver). Behind that
# UART, on a pseudo-terminal of the host, is the emulated adapter; a small
# library loaded into QEMU supplies the modem lines the pseudo-terminal lacks
# and logs every byte that reaches the adapter. Each case is one boot; the
# host judges it from the guest's console, the adapter's trace and that log.
#
#     tests/uart/run.sh BUILD_DIR [CASE...]
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:?usage: run.sh BUILD_DIR [CASE...]}" && pwd)
shift
ctl=$build/src/cli/ravonelctl
sim=$build/src/emulator/ravonel-sim
work=$build/uart
jobs=${UART_JOBS:-4}
started=$(date +%s)

fail() { echo "test-uart: $*" >&2; exit 1; }
kernel=$(ls /boot/vmlinuz-* 2>/dev/null | sort -V | tail -n 1)
[ -n "$kernel" ] && [ -r "$kernel" ] || fail "no readable kernel in /boot (linux-image-amd64)"
command -v qemu-system-x86_64 >/dev/null || fail "qemu-system-x86_64 is missing (qemu-system-x86)"
busybox=/bin/busybox
file -L "$busybox" 2>/dev/null | grep -q 'statically linked' || fail "$busybox is not static (busybox-static)"
[ -x "$ctl" ] && [ -x "$sim" ] || fail "build $build first (ravonelctl, ravonel-sim)"

rm -rf "$work" && mkdir -p "$work/root/bin" "$work/root/proc" "$work/root/sys" "$work/root/dev" "$work/root/tmp"
cc -shared -fPIC -O2 -Wall -Wextra -Werror -o "$work/modem_lines_shim.so" "$here/modem_lines_shim.c" -ldl \
  || fail "cannot build the modem-lines library"
cc -static -O2 -Wall -Wextra -Werror -o "$work/root/bin/uart-lines" "$here/uart_lines.c" \
  || fail "cannot build uart-lines"

# The guest's root: busybox, ravonelctl and every shared library it loads,
# at the paths the host has them.
root=$work/root
cp "$busybox" "$root/bin/busybox"
cp "$here/guest_init.sh" "$root/init" && chmod 755 "$root/init"
# Without its debugging sections: the guest unpacks the whole initramfs into
# its memory.
strip --strip-debug -o "$root/bin/ravonelctl" "$ctl" || fail "cannot copy ravonelctl"
for lib in $(ldd "$ctl" | grep -o '/[^ ]*'); do
  mkdir -p "$root$(dirname "$lib")"
  cp -L "$lib" "$root$lib"
done
head -c 4096 /dev/urandom >"$root/image.BIN"
(cd "$root" && find . | cpio -o -H newc --quiet) >"$work/initrd.cpio" || fail "cannot pack the initramfs"

# name | adapter options | lines given | when CTS drops (bytes sent) | guest-visible lines
cases=(
  "probe-115200|--baud 115200|CTS DSR||CTS=1 DSR=1 CD=0"
  "probe-57600|--baud 57600|CTS DSR||CTS=1 DSR=1 CD=0"
  "probe-38400|--baud 38400|CTS DSR CD||CTS=1 DSR=1 CD=1"
  "probe-19200|--baud 19200|CTS DSR||CTS=1 DSR=1 CD=0"
  "probe-9600|--baud 9600|CTS DSR||CTS=1 DSR=1 CD=0"
  "probe-230400|--baud 230400|CTS DSR||CTS=1 DSR=1 CD=0"
  "probe-cts-low||DSR||CTS=0 DSR=1 CD=0"
  "read|--baud 115200|CTS DSR||CTS=1 DSR=1 CD=0"
  "apply-cts-drop|--baud 115200|CTS DSR|AT\$N9=7\r|CTS=1 DSR=1 CD=0"
  "update|--baud 115200 --save-image IMAGE|CTS DSR||CTS=1 DSR=1 CD=0"
)
wanted=("$@")

run_case() {
  local name=$1 options=$2 lines=$3 drop=$4
  local dir=$work/$name
  mkdir -p "$dir"
  options=${options//IMAGE/$dir/image.saved}
  echo "$lines" >"$dir/lines"
  # shellcheck disable=SC2086
  "$sim" $options --trace "$dir/adapter.trace" >"$dir/adapter.out" 2>&1 &
  local sim_pid=$!
  local pty=""
  for _ in $(seq 100); do
    pty=$(head -n 1 "$dir/adapter.out" 2>/dev/null)
    [ -n "$pty" ] && break
    sleep 0.05
  done
  local start=$(date +%s.%N)
  env LD_PRELOAD="$work/modem_lines_shim.so" UART_SHIM_TTY="$pty" UART_SHIM_LINES="$dir/lines" \
      UART_SHIM_LOG="$dir/line.log" ${drop:+UART_SHIM_DROP_CTS_AFTER="$(printf "$drop")" UART_SHIM_CTS_BACK_MS=12000} \
    timeout 240 qemu-system-x86_64 -accel tcg -m 512 -nodefaults -display none -no-reboot \
      -kernel "$kernel" -initrd "$work/initrd.cpio" -append "console=ttyS0 quiet panic=-1 uartcase=$name" \
      -serial "file:$dir/console.log" -serial "$pty" -monitor none >"$dir/qemu.out" 2>&1
  echo "exit $?, $(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN {printf "%.1f s", b - a}')" >"$dir/qemu.rc"
  kill "$sim_pid" 2>/dev/null
  wait "$sim_pid" 2>/dev/null
}

for entry in "${cases[@]}"; do
  IFS='|' read -r name options lines drop seen <<<"$entry"
  if [ ${#wanted[@]} -gt 0 ] && [[ ! " ${wanted[*]} " == *" $name "* ]]; then continue; fi
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do sleep 0.2; done
  run_case "$name" "$options" "$lines" "$drop" &
done
wait

# --- judging, from the host ---
failures=0
verdict() { # name, ok (0/1), what
  if [ "$2" = 0 ]; then echo "PASS $1: $3"; else echo "FAIL $1: $3"; failures=$((failures + 1)); fi
}
has() { grep -qF -- "$2" "$1"; }
console_has() { has "$work/$1/console.log" "$2"; }

for entry in "${cases[@]}"; do
  IFS='|' read -r name options lines drop seen <<<"$entry"
  if [ ${#wanted[@]} -gt 0 ] && [[ ! " ${wanted[*]} " == *" $name "* ]]; then continue; fi
  dir=$work/$name
  c=$dir/console.log
  tr -d '\r' <"$c" >"$c.txt" 2>/dev/null; mv -f "$c.txt" "$c" 2>/dev/null
  if grep -aq 'Initramfs unpacking failed' "$c"; then
    verdict "$name" 1 "the guest could not unpack its initramfs; see $c"
    continue
  fi
  if ! console_has "$name" "UART-DONE"; then
    verdict "$name" 1 "the guest did not finish ($(cat "$dir/qemu.rc" 2>/dev/null)); see $dir"
    continue
  fi
  console_has "$name" "UART-DRIVER 1: uart:16550A"; verdict "$name" $? "ttyS1 is a 16550A on the 8250 driver"
  console_has "$name" "UART-LINES $seen"; verdict "$name" $? "the guest sees the lines given ($seen)"
  # DTR and RTS up before the first byte reaches the adapter, down after the last.
  if [ -s "$dir/line.log" ] && grep -q ' sent ' "$dir/line.log"; then
    awk '/ set /{up = ($3 == "DTR=1" && $4 == "RTS=1")} / sent /{if (!up) bad = 1; sent = 1} END{exit bad || !sent}' \
      "$dir/line.log"
    verdict "$name" $? "DTR and RTS raised while the port is held"
    tail -n 1 "$dir/line.log" | grep -q 'set DTR=0 RTS=0'
    verdict "$name" $? "DTR and RTS dropped at close"
  fi
  out() { grep '^UART-OUT ' "$c" | sed 's/^UART-OUT //'; }
  err() { grep '^UART-ERR ' "$c" | sed 's/^UART-ERR //'; }
  case $name in
    probe-230400)
      out | grep -q 'outcome=no-answer'; verdict "$name" $? "an adapter at 230400 is not found"
      err | grep -qF 'the port cannot run at 230400 bit/s'; verdict "$name" $? "the message names 230400"
      ! grep -q 'command @' "$dir/adapter.trace"; verdict "$name" $? "nothing was taken as a command" ;;
    probe-cts-low)
      out | grep -q 'outcome=no-answer'; verdict "$name" $? "no answer with CTS low"
      err | grep -qF 'CTS is low: the adapter may be off, or the cable does not carry RTS/CTS'
      verdict "$name" $? "the message says CTS is low"
      ! grep -q ' sent ' "$dir/line.log"; verdict "$name" $? "no byte reached the adapter, not even at close" ;;
    probe-*)
      rate=${name#probe-}
      out | grep -q "outcome=answered baud=$rate "; verdict "$name" $? "answered, reported at $rate"
      grep -q "command @$rate ATI3" "$dir/adapter.trace"; verdict "$name" $? "the line ran at $rate"
      grep -q '^UART-TRACE .* speed-refused 230400' "$c"; verdict "$name" $? "230400 refused by the driver, skipped"
      awk '$3 == "speed" {speed = 1} $3 == "send" && !speed {bad = 1} END {exit bad}' <(grep '^UART-TRACE ' "$c")
      verdict "$name" $? "nothing sent at 230400" ;;
    read)
      grep -q '^UART-RC 0' "$c" && out | grep -q '^\$N9=10$'; verdict "$name" $? "the settings read" ;;
    apply-cts-drop)
      err | grep -qF 'writing $D8 failed'; verdict "$name" $? "apply stops at \$D8"
      err | grep -qF 'CTS is low'; verdict "$name" $? "the message says CTS is low"
      grep -q 'command @115200 AT\$N9=7' "$dir/adapter.trace"; verdict "$name" $? "\$N9 was written"
      ! grep -q 'D8=3' "$dir/adapter.trace"; verdict "$name" $? "\$D8 never reached the adapter"
      has "$dir/line.log" "cts-back" && console_has "$name" "UART-LINES-AFTER CTS=1"
      verdict "$name" $? "CTS came back after the program gave up"
      [ "$(awk '/cts-dropped/{d=1} / sent /{if (d) n++} END{print n+0}' "$dir/line.log")" = 0 ]
      verdict "$name" $? "no byte reached the adapter after CTS dropped" ;;
    update)
      grep -q '^UART-RC 0' "$c"; verdict "$name" $? "the update succeeded"
      cmp -s "$dir/image.saved" "$work/root/image.BIN"; verdict "$name" $? "the adapter got the whole image" ;;
  esac
done

echo "test-uart: $failures failed; $(( $(date +%s) - started )) s in all (kernel $(basename "$kernel"))"
[ "$failures" = 0 ]
