#!/usr/bin/env bash
# Thirty days of a three-document schedule (five minutes every hour, 09:00 to 17:00) through the real
# Horolan.dll in Vexil.exe on the virtual clock: the wall time of the whole run, simulated seconds per wall
# second and the recordings counted, beside the in-process runner's figures (schedule_benchmark).
#   bench/thirty-days.sh [BUILD]   BUILD: a build tree made by ./horolan build (default: build/)
# The runs and their Wine server share one processor. Nearly every step of the module's work waits on a
# round trip to that server, and across processors each round trip wakes an idle one, which costs more on
# an idle machine than on a busy one: the figure would measure the machine's load rather than the work.
# Run it alone: it restarts the build's Wine server.
set -euo pipefail
if [ -z "${THIRTY_DAYS_PINNED:-}" ] && command -v taskset >/dev/null; then
    allowed=$(taskset -cp $$ | sed 's/.*: *//')
    processor=${allowed##*[,-]}
    THIRTY_DAYS_PINNED=$processor exec taskset -c "$processor" "$0" "$@"
fi

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
export WINEPREFIX="$build/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if [ ! -f "$WINEPREFIX/.horolan-ready" ]; then
    echo "thirty-days: $WINEPREFIX is not prepared; run ./horolan test or ./horolan run once" >&2
    exit 2
fi
# A warm server of its own on the same processor, so that the figures hold the run and not Wine's start.
wineserver -k >/dev/null 2>&1 || true
wineserver -p </dev/null >/dev/null 2>&1 || true
wineboot </dev/null >/dev/null 2>&1 || true

simulated=$((30 * 86400))
profile="bench-thirty-days-$$"
transcript=$(mktemp)
# The same script with one second in place of thirty days: what the run costs whatever its length (Wine
# starting the process, the host, the module, the settings dialog and the panel, the documents closing).
oneSecond=$(mktemp --suffix=.vxs)
sed 's/^run 30d$/run 1s/' "$here/ThirtyDays.vxs" >"$oneSecond"
# Each run has a profile of its own: the settings the first run leaves would change what the second sets up.
trap 'rm -f "$transcript" "$oneSecond"; for run in 1 2; do wine reg delete "HKCU\\Software\\Vexil\\$profile-$run" /f >/dev/null 2>&1 || true; done' EXIT

# run SCRIPT N: runs Vexil.exe on the script into the transcript, in profile N, and prints the wall seconds
# it took.
run() {
    local start end
    start=$(date +%s.%N)
    wine "$build/bin/Vexil.exe" --clock virtual --profile "$profile-$2" --script "$(winepath -w "$1")" \
        >"$transcript" 2>&1 </dev/null
    end=$(date +%s.%N)
    awk -v start="$start" -v end="$end" 'BEGIN { printf "%.3f", end - start }'
}

fixed=$(run "$oneSecond" 1)
wall=$(run "$here/ThirtyDays.vxs" 2)

recordings=$(grep -c '^sampling: Data[0-9]* start ' "$transcript" || true)
awk -v wall="$wall" -v fixed="$fixed" -v simulated="$simulated" -v recordings="$recordings" 'BEGIN {
    printf "thirty days through the module: %.2f s wall, %.0f simulated seconds per wall second\n", wall,
        simulated / wall
    printf "the same script for one second (start-up and set-up): %.2f s wall; thirty days less that: %.2f s\n",
        fixed, wall - fixed
    printf "recordings in thirty days through the module: %d\n", recordings
}'
grep '^time: ' "$transcript" | sed 's/^time: /clock at the end: /'

wine "$build/bin/schedule_benchmark.exe" </dev/null 2>&1 | tr -d '\r'
