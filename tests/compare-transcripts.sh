#!/usr/bin/env bash
# Compares the whole-module runs of the test suite between two trees, line for line: every test program
# that runs Vexil.exe runs with HOROLAN_KEEP_TRANSCRIPTS set, so that each child run keeps its command line,
# exit code, scripts and transcript (tests/support/KeptTranscript.h), and each run kept on both sides is
# diffed after masking what differs from run to run by nature (the tree's folder, temporary folders, profile
# names, the times read from the real clock).
#
#   tests/compare-transcripts.sh BEFORE AFTER [OUT]
#
# BEFORE and AFTER are commits, checked out as scratch worktrees under OUT (default: /tmp/horolan-compare;
# under CCACHE_BASEDIR they build from the compiler cache; `git worktree remove` them when done), or folders
# of trees that are used as they are. A tree that cannot keep transcripts yet gets the keeping from this
# tree's tests/support. Each tree is built as ./horolan builds it (HOROLAN_JOBS jobs, default 6) and runs
# those test programs; a side whose runs are kept already (OUT/<side>/.complete) is not run again. The
# result: OUT/summary.txt (with the tests that failed on either side) and OUT/diffs/<run>.diff for each run
# that differs.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
[ $# -ge 2 ] || { echo "usage: tests/compare-transcripts.sh BEFORE AFTER [OUT]" >&2; exit 2; }
out=${3:-/tmp/horolan-compare}
jobs=${HOROLAN_JOBS:-6}
mkdir -p "$out"
out=$(cd "$out" && pwd)

say() { printf 'compare-transcripts: %s\n' "$*" >&2; }

# tree_of SIDE TREE_OR_COMMIT: the folder of the tree (a scratch worktree for a commit).
tree_of() {
    if [ -d "$2" ]; then
        (cd "$2" && pwd)
    else
        local tree="$out/$1-tree"
        [ -d "$tree" ] || git -C "$here" worktree add --detach "$tree" "$2" >&2
        echo "$tree"
    fi
}

# keep_transcripts TREE: gives the tree's RunChild the keeping of this tree, when it has none.
keep_transcripts() {
    local support="$1/tests/support"
    [ -f "$support/KeptTranscript.cpp" ] && return
    say "adding the keeping of transcripts to $1"
    cp "$here/tests/support/KeptTranscript.h" "$here/tests/support/KeptTranscript.cpp" "$support/"
    python3 - "$support" <<'EOF'
import re, sys
support = sys.argv[1]
def edit(name, old, new):
    path = f"{support}/{name}"
    text = open(path).read()
    if not re.search(old, text):
        sys.exit(f"compare-transcripts: {path} has no {old!r}")
    open(path, "w").write(re.sub(old, new, text, count=1))
edit("ChildProcess.cpp", r'(#include "tests/support/ChildProcess.h"\n)',
     r'\1#include "tests/support/KeptTranscript.h"\n')
edit("ChildProcess.cpp", r'(\n    result\.output = plain;\n)(    return result;\n\}\n)',
     r'\1    KeepTranscript(commandLine, result.exitCode, result.output);\n\2')
edit("CMakeLists.txt", r'add_library\(horolan_test_support STATIC ChildProcess\.cpp\)',
     'add_library(horolan_test_support STATIC ChildProcess.cpp KeptTranscript.cpp)')
edit("CMakeLists.txt", r'(target_link_libraries\(horolan_test_support PUBLIC [^)]*)\)', r'\1 GTest::gtest)')
EOF
}

# build SIDE TREE: configured as ./horolan configures it, so that its test run builds nothing more.
build() {
    cmake -S "$2" -B "$2/build" -DCMAKE_TOOLCHAIN_FILE="$2/cmake/mingw-w64.cmake" \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHOROLAN_WERROR="${HOROLAN_WERROR:-OFF}" >/dev/null
    cmake --build "$2/build" --parallel "$jobs" -- --no-print-directory >"$out/$1-build.log" 2>&1 ||
        { say "building $2 failed: $out/$1-build.log"; exit 1; }
}

# child_tests TREE: a ctest regex of the tests whose programs run Vexil.exe (name it as a wide string).
child_tests() {
    (cd "$1/build" && ctest --show-only=json-v1) | python3 -c '
import json, os, re, sys
names = []
for test in json.load(sys.stdin)["tests"]:
    programs = [a for a in test.get("command", []) if a.endswith(".exe")]
    programs = [p if os.path.isabs(p) else os.path.join(sys.argv[1], p) for p in programs]
    if any(os.path.exists(p) and "Vexil.exe".encode("utf-16-le") in open(p, "rb").read()
           for p in programs):
        names.append(re.escape(test["name"]))
print("^(" + "|".join(names) + ")$")
' "$1/build/bin"
}

# run_side SIDE TREE_OR_COMMIT: the side's runs kept in OUT/SIDE.
run_side() {
    local side=$1 tree kept="$out/$1"
    [ -f "$kept/.complete" ] && { say "$side: kept runs in $kept are used as they are"; return; }
    tree=$(tree_of "$side" "$2")
    keep_transcripts "$tree"
    say "$side: building $tree"
    build "$side" "$tree"
    rm -rf "$kept"
    mkdir -p "$kept"
    local tests
    tests=$(child_tests "$tree")
    say "$side: running $(tr '|' '\n' <<<"$tests" | wc -l) tests, log in $out/$side-test.log"
    # A failing test keeps its runs too; the comparison shows them. A tree whose ./horolan test runs a failed
    # test again keeps the runs of its last attempt.
    HOROLAN_KEEP_TRANSCRIPTS="Z:${kept//\//\\}" "$tree/horolan" test -R "$tests" --parallel "$jobs" \
        >"$out/$side-test.log" 2>&1 || say "$side: some tests failed (see $out/$side-test.log)"
    printf '%s\n%s\n' "$(git -C "$tree" rev-parse HEAD)" "$tree" >"$kept/.complete"
}

# mask FILE TREE: the kept run without what differs between any two runs: the tree's folder, the temporary
# folders and profiles named for the test's process, and the times read from the real clock (a run on the
# real clock, or on the virtual clock before a script sets it): those of the days around the run.
mask() {
    python3 - "$1" "$2" <<'EOF'
import datetime, os, re, sys
text = open(sys.argv[1], "rb").read()
tree = sys.argv[2].encode()
if tree:
    text = text.replace(tree, b"<tree>").replace(tree.replace(b"/", b"\\"), b"<tree>")
text = re.sub(rb"(horolan|test-child)-[0-9]+-[0-9]+", rb"\1-P-N", text)
profile = re.search(rb"--profile ([^ ]+)", text.split(b"\n", 1)[0])
if profile:
    text = text.replace(profile.group(1), b"<profile>")
ran = datetime.date.fromtimestamp(os.path.getmtime(sys.argv[1]))
days = {str(ran + datetime.timedelta(days=d)).encode() for d in (-1, 0, 1)}
text = re.sub(rb"([0-9]{4}-[0-9]{2}-[0-9]{2}) [0-9]{2}:[0-9]{2}:[0-9]{2}",
              lambda m: b"<real time>" if m.group(1) in days else m.group(0), text)
sys.stdout.buffer.write(text)
EOF
}

run_side before "$1"
run_side after "$2"

rm -rf "$out/diffs"
mkdir -p "$out/diffs"
both=0 same=0 differ=0 only_before=0 only_after=0
{
    before_tree=$(sed -n 2p "$out/before/.complete")
    after_tree=$(sed -n 2p "$out/after/.complete")
    echo "before: $(head -1 "$out/before/.complete") in $before_tree"
    echo "after:  $(head -1 "$out/after/.complete") in $after_tree"
    for side in before after; do
        [ -f "$out/$side-test.log" ] &&
            sed -n "s/^\t *[0-9]* - \(.*\)/$side: failed: \1/p" "$out/$side-test.log"
    done
    for kept in "$out/before"/*.txt; do
        name=$(basename "$kept")
        if [ ! -f "$out/after/$name" ]; then
            only_before=$((only_before + 1))
            echo "only before: $name"
            continue
        fi
        both=$((both + 1))
        if diff -u --label "before/$name" --label "after/$name" <(mask "$kept" "$before_tree") \
            <(mask "$out/after/$name" "$after_tree") \
            >"$out/diffs/${name%.txt}.diff"; then
            same=$((same + 1))
            rm "$out/diffs/${name%.txt}.diff"
        else
            differ=$((differ + 1))
            echo "differs: $name"
        fi
    done
    for kept in "$out/after"/*.txt; do
        name=$(basename "$kept")
        [ -f "$out/before/$name" ] || { only_after=$((only_after + 1)); echo "only after: $name"; }
    done
    echo "runs on both sides: $both, identical: $same, differing: $differ;" \
        "only before: $only_before, only after: $only_after"
} | tee "$out/summary.txt"
