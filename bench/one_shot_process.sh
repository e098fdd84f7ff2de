#!/bin/sh
# Times marudin-lookup's one-shot query as a user runs it, the whole process (exec, dynamic
# linking, both files read, the answer written through a pipe, exit), against `wc -l` of both
# files written through the same pipe, with hyperfine: page cache hot, then cold when this may
# drop the caches (as root).
#
#   bench/one_shot_process.sh [BUILD [FOLDER]]
#
# BUILD is a Release build with MARUDIN_BENCH=ON (default build-bench); FOLDER holds
# idic.vux and edic.vux, else the generated million-line pair is written to a temporary one.
set -eu

build=${1:-build-bench}
lookup_tool=$build/tool/marudin-lookup
[ -x "$lookup_tool" ] || { echo "no $lookup_tool: build $build first" >&2; exit 2; }
command -v hyperfine > /dev/null || { echo "hyperfine is needed" >&2; exit 2; }

if [ $# -ge 2 ]; then
    dir=$2
else
    dir=$(mktemp -d)
    trap 'rm -rf "$dir"' EXIT
    "$build/bench/write_pair" "$dir"
fi
results=$(mktemp -d)
trap 'rm -rf "$results"; [ $# -ge 2 ] || rm -rf "$dir"' EXIT

# Both through the same pipe into cat, so the yardstick pays for the pipe and cat's start as the
# lookup does, and the ratio is the programs' own.
wc_cmd="wc -l $dir/idic.vux $dir/edic.vux | cat > /dev/null"
abc_cmd="$lookup_tool --dir $dir en-elv abc | cat > /dev/null"
a_cmd="$lookup_tool --dir $dir en-elv a | cat > /dev/null"
echo "answer sizes: abc $($lookup_tool --dir "$dir" en-elv abc | wc -c) bytes," \
    "a $($lookup_tool --dir "$dir" en-elv a | wc -c) bytes"

# Median of the command's runs in a hyperfine JSON export, in seconds.
median() {
    python3 -c 'import json,sys
r = json.load(open(sys.argv[1]))["results"]
print(r[int(sys.argv[2])]["median"])' "$1" "$2"
}

ratio() {
    python3 -c 'import sys; print("%.3g" % (float(sys.argv[1]) / float(sys.argv[2])))' "$1" "$2"
}

report() {  # FILE KIND
    wc_s=$(median "$1" 0)
    abc_s=$(median "$1" 1)
    a_s=$(median "$1" 2)
    printf '%s: wc -l %.2f ms; abc %.2f ms; a %.2f ms\n' "$2" \
        "$(ratio "$wc_s" 0.001)" "$(ratio "$abc_s" 0.001)" "$(ratio "$a_s" 0.001)"
    printf 'one-shot abc ÷ wc -l, %s: %s x (goal <= %s)\n' "$2" "$(ratio "$abc_s" "$wc_s")" "$3"
    printf 'one-shot a ÷ wc -l, %s:   %s x (goal <= %s)\n' "$2" "$(ratio "$a_s" "$wc_s")" "$4"
}

# Through the shell, for the pipe; hyperfine takes the shell's own start off every figure.
hyperfine --warmup 3 --min-runs 20 --style basic --export-json "$results/hot.json" \
    "$wc_cmd" "$abc_cmd" "$a_cmd"

if [ "$(id -u)" = 0 ] && (sync && echo 3 > /proc/sys/vm/drop_caches) 2> /dev/null; then
    hyperfine --runs 10 --style basic --prepare 'sync; echo 3 > /proc/sys/vm/drop_caches' \
        --export-json "$results/cold.json" "$wc_cmd" "$abc_cmd" "$a_cmd"
    cold=yes
else
    echo "cold cache: not measured, the page cache can only be dropped as root"
    cold=no
fi

echo
report "$results/hot.json" "hot cache" 1.5 4
[ "$cold" = no ] || report "$results/cold.json" "cold cache" 2 4
