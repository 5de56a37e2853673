#!/usr/bin/env bash
# Start-up of the program against a bare Qt window (bare_window.cpp), run by hand, not by ctest:
#
#   bench/startup.sh [--runs N] [--program <karovi>] [<build dir>]
#
# On an Xvfb display of its own (no window manager) it starts the program and the bare window in
# turn, N times each (default 15), and prints for both the median time from exec to the main
# window mapped (the window titled "Karovi..." or "bare"), their ratio, and the program's peak
# memory (VmHWM) when its window is mapped and one second later. The program (by default
# <build dir>/karovi) runs from a copy in a temporary folder, with any modules that lie beside it
# (builds that kept them outside the program file), so its data files go there; a first start
# that writes the settings database is not counted.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
runs=15
program=""
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs=$2; shift 2 ;;
    --program) program=$2; shift 2 ;;
    *) break ;;
  esac
done
build=$(cd "${1:-${KAROVI_BUILD_DIR:-$top/build}}" && pwd)
program=${program:-$build/karovi}
cmake --build "$build" --target bench_bare_window bench_startup_probe >/dev/null
probe=$build/bench/bench_startup_probe
bare=$build/bench/bench_bare_window

work=$(mktemp -d)
xvfb=""
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

cp "$program" "$work/karovi"
for module in "$(dirname "$program")"/karovi_*.so; do
  [ -e "$module" ] && cp "$module" "$work/"
done

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 200); do grep -q . "$work/display" && break; sleep 0.05; done
display=$(cat "$work/display")
export DISPLAY=:$display
for _ in $(seq 200); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done
unset QT_QPA_PLATFORM
[ "$(id -u)" -eq 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1

failed() {
  tail -n 20 "$work/log.txt" >&2
  kill -0 "$xvfb" 2>/dev/null || echo "Xvfb has gone (ended by something else on this machine)" >&2
  exit 1
}
"$probe" Karovi 0 "$work/karovi" >/dev/null 2>>"$work/log.txt" || failed  # writes the settings database
for _ in $(seq "$runs"); do
  "$probe" Karovi 1000 "$work/karovi" >>"$work/program.txt" 2>>"$work/log.txt" || failed
  "$probe" bare 0 "$bare" >>"$work/bare.txt" 2>>"$work/log.txt" || failed
done

# The median of field `name` in a file of probe lines.
median() {
  sed -n "s/.*$2=\([0-9.]*\).*/\1/p" "$1" | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
program_ms=$(median "$work/program.txt" map_ms)
bare_ms=$(median "$work/bare.txt" map_ms)
awk -v p="$program_ms" -v b="$bare_ms" -v n="$runs" \
    -v hwm="$(median "$work/program.txt" hwm_kb)" -v settled="$(median "$work/program.txt" settled_hwm_kb)" \
    -v bare_hwm="$(median "$work/bare.txt" hwm_kb)" 'BEGIN {
  printf "exec to window mapped, median of %d: program %.0f ms, bare window %.0f ms, ratio %.2f\n", n, p, b, p / b
  printf "peak memory (VmHWM): program %.1f MB when mapped, %.1f MB a second later; bare window %.1f MB\n",
         hwm / 1024, settled / 1024, bare_hwm / 1024
}'
