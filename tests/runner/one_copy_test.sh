#!/bin/bash
# Two real copies of the game on one data folder: the first plays a long scenario from it;
# the second, as a scenario run and as a window, must say that the game is already open with
# this saved game, exit with status 2 and leave the folder exactly as it was.
#   one_copy_test.sh PROGRAM WORK
set -euo pipefail
program=$1
work=$2
rm -rf "$work"
mkdir -p "$work/data"
holder_pid=
cleanup() {
  if [[ -n $holder_pid ]]; then kill "$holder_pid" 2>/dev/null || true; fi
}
trap cleanup EXIT

# Long enough to outlast the checks on any machine; it is killed once they are done.
printf 'call TitleManager.PushNewGame\nwait 6\n' >"$work/first.scn"
for _ in $(seq 2000); do echo 'frames 600000'; done >>"$work/first.scn"
"$program" run-script "$work/first.scn" --data-dir "$work/data" >"$work/first.out" 2>&1 &
holder_pid=$!

# The first copy holds the folder once it has opened its store; on a loaded machine (a
# sanitizer build among parallel tests) that can take many seconds.
for _ in $(seq 1200); do
  if ! flock -n "$work/data" true; then break; fi
  sleep 0.05
done
if flock -n "$work/data" true; then
  echo "the first copy never took the data folder:"
  cat "$work/first.out"
  exit 1
fi
sleep 0.5  # a few commits into the file
kill -STOP "$holder_pid"  # still, so its folder can be compared; it holds the lock all the same

snapshot() { (cd "$work/data" && find . -printf '%p %s %T@\n' | sort && cat ./* | md5sum); }
before=$(snapshot)

printf 'call TitleManager.PushNewGame\nframes 2\n' >"$work/second.scn"
expect_refused() {
  local what=$1
  shift
  set +e
  "$@" >"$work/second.out" 2>&1
  local status=$?
  set -e
  if [[ $status -ne 2 ]]; then
    echo "$what: exit status $status, expected 2:"
    cat "$work/second.out"
    exit 1
  fi
  if ! grep -q "the game is already open with this saved game ($work/data)" "$work/second.out"; then
    echo "$what did not say that the game is already open:"
    cat "$work/second.out"
    exit 1
  fi
}
expect_refused "a second scenario run" "$program" run-script "$work/second.scn" --data-dir "$work/data"
expect_refused "a second window" "$program" --data-dir "$work/data" --frames 1

if ! kill -0 "$holder_pid" 2>/dev/null; then
  echo "the first copy ended before the checks were done:"
  cat "$work/first.out"
  exit 1
fi
after=$(snapshot)
kill -CONT "$holder_pid"
if [[ $before != "$after" ]]; then
  echo "the second copies changed the data folder:"
  diff <(echo "$before") <(echo "$after") || true
  exit 1
fi

# Once the first copy is gone, the folder is free again.
kill "$holder_pid"
wait "$holder_pid" 2>/dev/null || true
holder_pid=
"$program" run-script "$work/second.scn" --data-dir "$work/data" >"$work/third.out" 2>&1 || {
  echo "a copy started after the first one ended was refused:"
  cat "$work/third.out"
  exit 1
}
echo "one copy at a time: the second was refused and touched nothing"
