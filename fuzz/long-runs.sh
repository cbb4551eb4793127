#!/usr/bin/env bash
# Long fuzz runs of the checked build, a few programs at a time at low priority:
#   fuzz/long-runs.sh BUILD OUT JOBS READER:INPUTS:SEED...
# Each run writes OUT/READER-SEED.log; failing inputs go to OUT/failures. A crash ends the process at once
# (Wine's debugger is not started).
set -uo pipefail
build=$1 out=$2 jobs=$3
shift 3
mkdir -p "$out/failures"
export WINEPREFIX="$build/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d" TZ=UTC
# A prefix of the build's own, so that no other run's server stop ends these runs.
if [ ! -d "$WINEPREFIX" ]; then
    wineboot -i </dev/null >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f </dev/null >/dev/null 2>&1
    wineserver -k
fi
wineserver -p </dev/null >/dev/null 2>&1
wineboot </dev/null >/dev/null 2>&1
for run in "$@"; do
    IFS=: read -r reader inputs seed <<<"$run"
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do sleep 5; done
    (cd "$build/bin" && nice -n 15 wine "fuzz_$reader.exe" --inputs "$inputs" --seed "$seed" --keep-going \
        --out "$out/failures" >"$out/$reader-$seed.log" 2>&1; echo "exit $?" >>"$out/$reader-$seed.log") &
done
wait
