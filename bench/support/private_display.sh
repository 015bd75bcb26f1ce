# Sourced by the window benchmarks: starts a private X server and session bus whose files live
# in the caller's $work folder, and exports what the program needs. Processes whose pids join
# the `pids` array (those before it was sourced too) are stopped with their process groups, and
# $work removed, when the caller exits.
pids=(${pids[@]+"${pids[@]}"})
cleanup() {
  for pid in "${pids[@]}"; do kill -- "-$pid" 2>/dev/null || kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
exec 5>"$work/display"
Xvfb -displayfd 5 -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.05; done
export DISPLAY=":$(cat "$work/display")"
dbus-daemon --session --nofork --print-address=6 6>"$work/bus" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do [[ -s $work/bus ]] && break; sleep 0.05; done
export DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/bus")
export GDK_BACKEND=x11 NO_AT_BRIDGE=1
# The web view's sandbox cannot start for root in a bare container.
if [[ $(id -u) -eq 0 ]]; then export WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS=1; fi
