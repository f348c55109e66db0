#!/bin/busybox sh
# /init of the guest: runs one case on the second UART (/dev/ttyS1) and tells
# the host what happened on the console, each line marked UART-.
/bin/busybox --install -s /bin
mount -t proc proc /proc
mount -t sysfs sys /sys
mount -t devtmpfs dev /dev
mount -t tmpfs tmp /tmp
export HOME=/tmp/home XDG_STATE_HOME=/tmp/state XDG_CONFIG_HOME=/tmp/config PATH=/bin:/usr/bin
mkdir -p "$HOME"
cd "$HOME"
uart_case=$(sed -n 's/.* uartcase=\([^ ]*\).*/\1/p' /proc/cmdline)

echo "UART-CASE $uart_case"
echo "UART-DRIVER $(cat /proc/tty/driver/serial 2>/dev/null | grep '^1:' | sed 's/ port:.*//')"
echo "UART-LINES $(uart-lines /dev/ttyS1)"

run() {
  echo "UART-RUN $*"
  "$@" >/tmp/out 2>/tmp/err
  echo "UART-RC $?"
  sed 's/^/UART-OUT /' /tmp/out
  sed 's/^/UART-ERR /' /tmp/err
}

ctl="ravonelctl --device /dev/ttyS1 --trace /tmp/trace"
case $uart_case in
  probe*) run $ctl probe ;;
  read) run $ctl read ;;
  apply-cts-drop)
    run $ctl read
    sed -e 's/^\$N9=.*/$N9=7/' -e 's/^\$D8=.*/$D8=3/' /tmp/out >/tmp/changed.txt
    run $ctl apply --changed /tmp/changed.txt
    # CTS comes back (the adapter is ready again) with the port open anew:
    # nothing the program gave up on may go out now either.
    sleep 3
    echo "UART-LINES-AFTER $(uart-lines /dev/ttyS1)"
    sleep 1 ;;
  update) run $ctl update --yes /image.BIN ;;
esac
sed 's/^/UART-TRACE /' /tmp/trace
echo "UART-DONE"
poweroff -f
