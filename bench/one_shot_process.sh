#!/bin/sh
# Times marudin-lookup's one-shot query as a user runs it, the whole process (exec, dynamic
# linking, both files read, the answer written through a pipe, exit), against `cat` of both
# files to /dev/null, the cost of the data itself (C): page cache hot, then cold when this may drop the caches
# (as root). The commands run in turn, A B C A B C ..., so that all of them meet the same
# machine, and each run's CPU time (user and system, of every process in the pipe) is taken
# beside its wall time.
#
#   bench/one_shot_process.sh [BUILD [FOLDER [RUNS]]]
#
# BUILD is a Release build with MARUDIN_BENCH=ON (default build-bench); FOLDER holds
# idic.vux and edic.vux, else the generated million-line pair is written to a temporary one.
# RUNS is the runs of each command (default 21). Where `look` is installed, `look -f a` on the
# word file sorted its way is timed too, as a floor for the answer to `a`. COLD=no skips the cold runs, which drop the
# caches of everything else the machine runs too.
set -eu

build=${1:-build-bench}
lookup_tool=$build/tool/marudin-lookup
[ -x "$lookup_tool" ] || { echo "no $lookup_tool: build $build first" >&2; exit 2; }

if [ $# -ge 2 ]; then
    dir=$2
else
    dir=$(mktemp -d)
    trap 'rm -rf "$dir"' EXIT
    "$build/bench/write_pair" "$dir"
fi
runs=${3:-21}

cold=no
if [ "${COLD:-yes}" = yes ] && [ "$(id -u)" = 0 ] && (sync && echo 3 > /proc/sys/vm/drop_caches) 2> /dev/null; then
    cold=yes
fi

exec python3 - "$lookup_tool" "$dir" "$runs" "$cold" <<'PYTHON'
import os, shutil, statistics, subprocess, sys, tempfile, time

tool, folder, runs, cold = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4] == "yes"
files = [os.path.join(folder, "idic.vux"), os.path.join(folder, "edic.vux")]
commands = [
    ("cat", ["cat", *files]),
    ("abc", [tool, "--dir", folder, "en-elv", "abc"]),
    ("a", [tool, "--dir", folder, "en-elv", "a"]),
]

# look -f, a binary search of a sorted word list that prints the matching words only, as a lean
# floor for the answer to "a": its list is the word file sorted as it wants, case ignored.
look_dir = None
if shutil.which("look"):
    look_dir = tempfile.mkdtemp()
    sorted_words = os.path.join(look_dir, "words")
    with open(files[0], "rb") as words, open(sorted_words, "wb") as out:
        subprocess.run(["sort", "-f"], stdin=words, stdout=out, check=True,
                       env=dict(os.environ, LC_ALL="C"))
    commands.append(("look", ["look", "-f", "a", sorted_words]))

# The goals for a million lines, and for ten million (a word file above 20 MB).
large = os.path.getsize(files[0]) > 20e6
goals = {"abc": 1.5, "a": 4 if large else 2.5}

def run(argv, piped):
    """Wall and CPU seconds of `argv | cat > /dev/null`, the reader included, or of
    `argv > /dev/null` when not `piped`."""
    with open(os.devnull, "wb") as null:
        start = time.perf_counter()
        first = subprocess.Popen(argv, stdout=subprocess.PIPE if piped else null)
        processes = [first]
        if piped:
            processes.append(subprocess.Popen(["cat"], stdin=first.stdout, stdout=null))
            first.stdout.close()
        cpu = 0.0
        for process in processes:
            _, status, usage = os.wait4(process.pid, 0)
            process.returncode = os.waitstatus_to_exitcode(status)
            cpu += usage.ru_utime + usage.ru_stime
        wall = time.perf_counter() - start
    if first.returncode not in (0, 1):
        raise SystemExit("%s failed with status %d" % (argv[0], first.returncode))
    return wall, cpu

def drop_caches():
    subprocess.run(["sync"], check=True)
    with open("/proc/sys/vm/drop_caches", "w") as control:
        control.write("3\n")

def measure(kind, count, before=None):
    times = {name: ([], []) for name, _ in commands}
    for _ in range(3 if before is None else 0):  # warm up: the page cache and the programs
        for name, argv in commands:
            run(argv, name != "cat")
    for _ in range(count):
        for name, argv in commands:
            if before is not None:
                before()
            wall, cpu = run(argv, name != "cat")
            times[name][0].append(wall)
            times[name][1].append(cpu)
    cat_wall = statistics.median(times["cat"][0])
    cat_cpu = statistics.median(times["cat"][1])
    print("%s cache, %d runs each, interleaved:" % (kind, count))
    for name, (walls, cpus) in times.items():
        median = statistics.median(walls)
        spread = (max(walls) - min(walls)) / median
        line = "  %-4s wall %8.2f ms (spread %5.1f%%)  CPU %8.2f ms" % (
            name, median * 1e3, spread * 100, statistics.median(cpus) * 1e3)
        if name in goals:
            ratio = median / cat_wall
            line += "  = %5.2f C wall, %5.2f C CPU  (goal <= %g C)  %s" % (
                ratio, statistics.median(cpus) / cat_cpu, goals[name],
                "met" if ratio <= goals[name] else "NOT MET")
        print(line)
    if "look" in times:
        ratio = statistics.median(times["a"][0]) / statistics.median(times["look"][0])
        print("  a ÷ look -f a: %5.2f x wall, %5.2f x CPU  (goal <= 1.2 x)  %s" % (
            ratio, statistics.median(times["a"][1]) / statistics.median(times["look"][1]),
            "met" if ratio <= 1.2 else "NOT MET"))

with open(os.devnull, "wb") as null:
    for name, argv in commands[1:]:
        if name == "look":
            continue
        answer = subprocess.run(argv, stdout=subprocess.PIPE).stdout
        print("answer to %s: %d bytes" % (name, len(answer)))
print("C = cat of both files > /dev/null; the lookup's answer goes through a pipe to cat")
measure("hot", runs)
if cold:
    measure("cold", max(5, runs // 2), drop_caches)
else:
    print("cold cache: not measured (COLD=no, or not root: only root may drop the page cache)")
if look_dir is not None:
    shutil.rmtree(look_dir)
PYTHON
