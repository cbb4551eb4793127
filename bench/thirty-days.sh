#!/usr/bin/env bash
# Thirty days of a three-document schedule (five minutes every hour, 09:00 to 17:00) through the real
# Horolan.dll in Vexil.exe on the virtual clock: the wall time of the whole run, simulated seconds per wall
# second and the recordings counted, beside the in-process runner's figures (schedule_benchmark).
#   bench/thirty-days.sh [BUILD]   BUILD: a build tree made by ./horolan build (default: build/)
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
export WINEPREFIX="$build/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if [ ! -f "$WINEPREFIX/.horolan-ready" ]; then
    echo "thirty-days: $WINEPREFIX is not prepared; run ./horolan test or ./horolan run once" >&2
    exit 2
fi
# A warm server, so that the figures hold the run and not Wine's start.
wineserver -p </dev/null >/dev/null 2>&1 || true
wineboot </dev/null >/dev/null 2>&1 || true

simulated=$((30 * 86400))
profile="bench-thirty-days-$$"
transcript=$(mktemp)
trap 'rm -f "$transcript"; wine reg delete "HKCU\\Software\\Vexil\\$profile" /f >/dev/null 2>&1 || true' EXIT

start=$(date +%s.%N)
wine "$build/bin/Vexil.exe" --clock virtual --profile "$profile" --script "$(winepath -w "$here/ThirtyDays.vxs")" \
    >"$transcript" 2>&1 </dev/null
end=$(date +%s.%N)

recordings=$(grep -c '^sampling: Data[0-9]* start ' "$transcript" || true)
awk -v start="$start" -v end="$end" -v simulated="$simulated" -v recordings="$recordings" 'BEGIN {
    wall = end - start
    printf "thirty days through the module: %.2f s wall, %.0f simulated seconds per wall second\n", wall,
        simulated / wall
    printf "recordings in thirty days through the module: %d\n", recordings
}'
grep '^time: ' "$transcript" | sed 's/^time: /clock at the end: /'

wine "$build/bin/schedule_benchmark.exe" </dev/null 2>&1 | tr -d '\r'
