#!/usr/bin/env bash
# What a first build takes on a fresh clone: clones the current commit into a
# temporary folder, gives the compiler cache a new empty folder (or turns it
# off), builds exactly as scripts/run does (the same build_program of
# scripts/lib/build_steps.sh), and prints the wall, user and system time.
# Then it builds once more in a new build folder with the cache now filled,
# what a warm cache saves. A benchmark, not a test: measure on an otherwise
# idle machine (it prints the load average before and after).
#
#   bench/first_build.sh              # scripts/run's build, one job per core
#   bench/first_build.sh --test       # scripts/test's build and its test run
#   bench/first_build.sh -j 2         # at most 2 parallel jobs
#   bench/first_build.sh --no-cache   # the compiler cache off (as on a machine without ccache)
#
# Uncommitted changes are not measured: the clone holds the commit checked
# out here. The packages must be installed (scripts/install-deps [--test]).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)

usage="usage: bench/first_build.sh [--test] [--no-cache] [-j JOBS]"
what=program
cache=empty
jobs=$(nproc)
while (($#)); do
  case "$1" in
    --test) what="test"; shift ;;
    --no-cache) cache=off; shift ;;
    -j | --jobs)
      (($# >= 2)) || { echo "$usage" >&2; exit 2; }
      jobs=$2
      shift 2
      ;;
    -j*) jobs=${1#-j}; shift ;;
    -h | --help) echo "$usage"; exit 0 ;;
    *) echo "bench/first_build.sh: unknown argument '$1'. $usage" >&2; exit 2 ;;
  esac
done
[[ $jobs =~ ^[1-9][0-9]*$ ]] || { echo "bench/first_build.sh: the number of jobs must be 1 or more, not '$jobs'." >&2; exit 2; }

commit=$(git -C "$here" rev-parse HEAD)
tmp=$(mktemp -d "${TMPDIR:-/tmp}/first_build.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
# The clone sits where CI's does, beside a shared/ folder (the test corpus).
clone=$tmp/configurator
git clone --quiet --no-checkout "$here" "$clone"
git -C "$clone" checkout --quiet "$commit"
[ ! -d "$here/../shared" ] || ln -s "$(cd "$here/../shared" && pwd)" "$tmp/shared"

if [ "$cache" = off ]; then
  export CCACHE_DISABLE=1
else
  export CCACHE_DIR=$tmp/ccache
  mkdir "$CCACHE_DIR"
fi

echo "commit $commit, $(nproc) cores, $jobs parallel jobs, compiler cache: $cache$(command -v ccache >/dev/null || echo ' (ccache is not installed)')"
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"

# measure NAME COMMAND...: runs COMMAND in the clone, its output into a log,
# and prints its wall, user and system time (its child processes included).
measure() {
  local name=$1 log start end t
  log=$tmp/log.$((++logs))
  shift
  start=$(date +%s.%N)
  # The shell's own processor time and its children's, before and after.
  t=$( (cd "$clone" && "$@" >"$log" 2>&1 && times) | tail -n 1) || {
    echo "$name failed; its last lines:" >&2
    tail -n 30 "$log" >&2
    exit 1
  }
  end=$(date +%s.%N)
  awk -v name="$name" -v start="$start" -v end="$end" -v t="$t" 'BEGIN {
    split(t, f, " ")
    user = seconds(f[1]); sys = seconds(f[2])
    printf "%-34s wall %6.0f s   user %6.0f s   system %5.0f s   processor %6.0f s\n", name, end - start, user, sys, user + sys
  }
  function seconds(x,   m) { m = x; sub(/m.*/, "", m); sub(/^[0-9]+m/, "", x); sub(/s$/, "", x); return m * 60 + x }'
}

steps=scripts/lib/build_steps.sh
logs=0
if [ "$what" = program ]; then
  measure "scripts/run's build, cache $cache" bash -c "set -euo pipefail; source $steps; build_program $jobs"
  rm -rf "$clone/build"
  [ "$cache" = off ] || measure "scripts/run's build, warm cache" bash -c "set -euo pipefail; source $steps; build_program $jobs"
else
  measure "scripts/test's build, cache $cache" bash -c "set -euo pipefail; source $steps; build_tests $jobs"
  measure "scripts/test's test run" bash -c "set -euo pipefail; source $steps; run_tests $jobs"
  rm -rf "$clone/build-test"
  [ "$cache" = off ] || measure "scripts/test's build, warm cache" bash -c "set -euo pipefail; source $steps; build_tests $jobs"
fi
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
