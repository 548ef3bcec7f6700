#!/bin/sh
# Measures the desktop program against the floor (a bare SDL2 window) on a virtual X display:
# each program is started RUNS times, with its spawn time handed over in TR_BENCH_SPAWN_NS,
# and the median of each figure is printed: the first frame's time and the peak memory until
# then, the resident memory after every view of the game, whole runs from start to exit, and
# (from the first run) how long a step from one view to the next takes to its frame, and what a
# frame costs against an empty one (as the game draws it, and drawn whole). Then the
# cost of sitting idle, as a share of one core over IDLE_SECONDS (default 4): the game left
# alone on its title screen and on its game screen, beside the bare window sleeping on its
# events and presenting 60 frames a second.
#
#   bench/sdl/run_under_xvfb.sh BUILD_DIR [RUNS]      (needs xvfb-run, package xvfb)
set -eu
build=${1:?usage: run_under_xvfb.sh BUILD_DIR [RUNS]}
build=$(cd "$build" && pwd)  # the idle runs start the game from a folder of their own
runs=${2:-5}
bench="$build/bench/sdl/bench_sdl"
floor="$build/bench/sdl/bench_sdl_bare_window"
game="$build/app/threerooms"
for p in "$bench" "$floor" "$game"; do
  [ -x "$p" ] || { echo "run_under_xvfb.sh: $p is not built" >&2; exit 2; }
done
command -v xvfb-run >/dev/null || { echo "run_under_xvfb.sh: xvfb-run is missing (package xvfb)" >&2; exit 2; }

inner=$(mktemp)
trap 'rm -f "$inner"' EXIT
cat >"$inner" <<'INNER'
set -eu
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
figure() { sed -n "s/^$1[^:]*: \([0-9.]*\).*/\1/p" | head -n 1; }
floor_t=""; floor_m=""; floor_p=""; bench_t=""; bench_m=""; bench_p=""; floor_wall=""; game_wall=""
floor_whole=""; game_whole=""; walk=""
# The peak of a whole run, start to exit, where GNU time is there to tell it.
timed() { if [ -x /usr/bin/time ]; then /usr/bin/time -f "peak %M" -o "$data/peak" "$@"; else "$@"; fi; }
peak_of() { [ -s "$data/peak" ] && awk '/^peak/ { printf "%.1f", $2 / 1024 }' "$data/peak"; rm -f "$data/peak"; }
data=$(mktemp -d)
i=0
while [ "$i" -lt "$RUNS" ]; do
  out=$(TR_BENCH_SPAWN_NS=$(date +%s%N) "$FLOOR")
  floor_t="$floor_t $(echo "$out" | figure 'first frame')"
  floor_m="$floor_m $(echo "$out" | figure 'resident memory after it')"
  floor_p="$floor_p $(echo "$out" | figure 'peak resident memory')"
  out=$(TR_BENCH_SPAWN_NS=$(date +%s%N) "$BENCH" --benchmark_filter=NONE)
  bench_t="$bench_t $(echo "$out" | figure 'first title frame')"
  bench_m="$bench_m $(echo "$out" | figure 'resident memory after all')"
  bench_p="$bench_p $(echo "$out" | figure 'peak resident memory')"
  [ -n "$walk" ] || walk=$(echo "$out" | grep -E '^(resident memory after all|view change|  of which|a frame with no change)')
  # Whole runs, start to exit: the bare window, and the game quitting after its first frame.
  a=$(date +%s%N); timed "$FLOOR" >/dev/null; b=$(date +%s%N)
  floor_wall="$floor_wall $(( (b - a) / 1000000 ))"; floor_whole="$floor_whole $(peak_of)"
  a=$(date +%s%N); timed "$GAME" --size 1080x1920 --frames 1 --data-dir "$data" >/dev/null 2>&1; b=$(date +%s%N)
  game_wall="$game_wall $(( (b - a) / 1000000 ))"; game_whole="$game_whole $(peak_of)"
  i=$((i + 1))
done
rm -rf "$data"
ft=$(echo $floor_t | tr ' ' '\n' | median); fm=$(echo $floor_m | tr ' ' '\n' | median)
bt=$(echo $bench_t | tr ' ' '\n' | median); bm=$(echo $bench_m | tr ' ' '\n' | median)
fw=$(echo $floor_wall | tr ' ' '\n' | median); gw=$(echo $game_wall | tr ' ' '\n' | median)
fp=$(echo $floor_p | tr ' ' '\n' | median); bp=$(echo $bench_p | tr ' ' '\n' | median)
echo "medians of $RUNS runs"
echo "  floor first frames (s):$floor_t; resident (MB):$floor_m; peak (MB):$floor_p"
echo "  game first frames (s):$bench_t; resident (MB):$bench_m; peak (MB):$bench_p"
echo "floor (bare SDL2 window): first frame $ft s, resident $fm MB, peak $fp MB, start to exit $fw ms"
echo "threerooms: first title frame $bt s, peak until then $bp MB, resident after every game view $bm MB"
echo "threerooms --frames 1: start to exit $gw ms"
awk -v bt="$bt" -v ft="$ft" -v bm="$bm" -v fm="$fm" -v bp="$bp" -v fp="$fp" \
    -v gw="$gw" -v fw="$fw" 'BEGIN {
  printf "first frame: %.2fx the floor (target at most 1.15x); start to exit %.2fx\n", bt / ft, gw / fw
  printf "peak memory to the first frame: %.1f MB above the floor (target at most 25 MB)\n", bp - fp
  printf "memory after every view: %.1f MB above the floor (target at most 40 MB)\n", bm - fm
}'
if [ -n "$(echo $game_whole)" ]; then
  fq=$(echo $floor_whole | tr ' ' '\n' | median); gq=$(echo $game_whole | tr ' ' '\n' | median)
  awk -v g="$gq" -v f="$fq" 'BEGIN {
    printf "peak of a whole run, start to exit: floor %.1f MB, threerooms --frames 1 %.1f MB (%.1f MB above)\n", f, g, g - f
  }'
fi
echo "$walk"
frames=$("$BENCH" --benchmark_filter=DrawFrame 2>/dev/null | grep -E "^DrawFrame|renderer")
echo "$frames"
echo "$frames" | awk '$1 ~ /^DrawFrame/ { ms[$1] = $2 } END {
  e = ms["DrawFrame/empty/1080x1920/real_time"]
  g = ms["DrawFrame/GameScene/1080x1920/real_time"]
  w = ms["DrawFrame/GameScene/1080x1920/drawn-whole/real_time"]
  if (e > 0) printf "a game-screen frame: %.2fx an empty one (target at most 2x); drawn whole %.2fx\n", g / e, w / e
}' 

# Idle: the CPU time a process spends (all its threads) over IDLE_SECONDS, as % of one core.
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
busy() {
  t0=$(ticks "$1"); sleep "$IDLE_SECONDS"; t1=$(ticks "$1")
  awk -v a="$t0" -v b="$t1" -v hz="$(getconf CLK_TCK)" -v s="$IDLE_SECONDS" \
    'BEGIN { printf "%.1f", (b - a) * 100 / hz / s }'
}
floor_idle() {
  "$FLOOR" --idle "$1" $((IDLE_SECONDS + 4)) >/dev/null & pid=$!
  sleep 2; busy "$pid"; wait "$pid"
}
game_idle() {
  dir=$(mktemp -d)
  (cd "$dir" && exec "$GAME" --size 1080x1920 --data-dir "$dir/data" \
     --input-script "$SCRIPTS/$1" >/dev/null 2>&1) & pid=$!
  n=0
  while [ ! -s "$dir/idle-begins.png" ] && [ "$n" -lt 600 ]; do sleep 0.1; n=$((n + 1)); done
  if [ -s "$dir/idle-begins.png" ]; then busy "$pid"; else printf "(never idle)"; fi
  wait "$pid" || true
  rm -rf "$dir"
}
echo "idle, % of one core over $IDLE_SECONDS s: bare window waiting on events $(floor_idle wait)," \
  "presenting at 60 Hz $(floor_idle present); threerooms on the title screen" \
  "$(game_idle idle_title.input), on the game screen $(game_idle idle_game.input)"
INNER
RUNS=$runs IDLE_SECONDS=${IDLE_SECONDS:-4} SCRIPTS=$(cd "$(dirname "$0")" && pwd) BENCH=$bench FLOOR=$floor GAME=$game \
  xvfb-run -a -n "${TR_XVFB_DISPLAY:-99}" -s "-screen 0 1200x2000x24" sh "$inner"
