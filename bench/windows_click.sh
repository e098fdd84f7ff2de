#!/usr/bin/env bash
# The direction click on the million-line pair, from the click to the first results drawn, on
# both faces in one run: the Win32 windows under Wine (bench/win32_timing.cpp) and the Qt windows
# (BM_ClickToResults of bench/forms_bench.cpp), taken in turns so that a busy moment of the
# machine falls on both. Prints each round's figures and the medians in milliseconds.
#
#     bench/windows_click.sh [rounds]     (3 by default)
#
# Needs build/ (scripts/test) and build-windows/ (scripts/test-windows) built. The Win32 windows
# run on their own X display with a window manager, as on any desktop: without one, Wine waits
# two seconds for a window manager's answer each time a window is hidden.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-3}
scripts/install-deps xvfb xauth openbox

forms_bench=$PWD/build/bench/forms_bench
timing=$PWD/build-windows/bench/win32_timing.exe
for program in "$forms_bench" "$timing"; do
    [ -x "$program" ] || { echo "$program is not built" >&2; exit 2; }
done
export WINEPREFIX=${WINEPREFIX:-$PWD/build-windows/wineprefix}
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export MARUDIN_WINE=$PWD/scripts/run-under-wine

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/on-display" <<'SCRIPT'
#!/bin/sh
openbox >/dev/null 2>&1 &
manager=$!
sleep 1
"$MARUDIN_WINE" "$1"
status=$?
kill "$manager"
exit "$status"
SCRIPT
chmod +x "$work/on-display"

for round in $(seq "$rounds"); do
    QT_QPA_PLATFORM=offscreen "$forms_bench" --benchmark_filter=BM_ClickToResults \
        --benchmark_repetitions=1 2>/dev/null |
        awk '$1 == "BM_ClickToResults/manual_time" && $3 == "ms" { print $2, $4 }' >>"$work/linux"
    xvfb-run -a -s "-screen 0 1366x768x24" "$work/on-display" "$timing" 2>/dev/null |
        sed -n 's/^direction click to results: \([0-9.]*\) ms wall (median), \([0-9.]*\) ms CPU.*/\1 \2/p' \
            >>"$work/windows"
    printf 'round %s: Linux %s ms (CPU %s), Windows under Wine %s ms (CPU %s)\n' "$round" \
        $(tail -1 "$work/linux") $(tail -1 "$work/windows")
done

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
linux=$(cut -d' ' -f1 "$work/linux" | median)
linuxCpu=$(cut -d' ' -f2 "$work/linux" | median)
windows=$(cut -d' ' -f1 "$work/windows" | median)
windowsCpu=$(cut -d' ' -f2 "$work/windows" | median)
echo "Linux (Qt) click to results:     $linux ms wall, $linuxCpu ms CPU (median of $rounds)"
echo "Windows (Win32 under Wine):      $windows ms wall, $windowsCpu ms CPU (median of $rounds)"
awk -v w="$windows" -v l="$linux" -v wc="$windowsCpu" -v lc="$linuxCpu" 'BEGIN {
    printf "Windows / Linux: %.2f wall, %.2f CPU (goal <= 3)\n", w / l, wc / lc }'
