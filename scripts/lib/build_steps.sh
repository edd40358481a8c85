# shellcheck shell=bash
# The build steps of scripts/run and scripts/test, in one place: both source
# this file, and so does bench/first_build.sh, which measures them on a fresh
# clone, so what is measured is what the scripts do. The functions run from
# the top of the source tree, under the callers' "set -euo pipefail".

# What a first build takes on a fresh clone with an empty compiler cache
# (bench/first_build.sh on an idle 8-core machine, 8 and 2 parallel jobs;
# the larger figure of the two): its processor time
# (user + system) and the part of its wall time that more jobs do not
# shorten (the precompiled headers and the links wait for what comes before
# them), in seconds. The time estimates below are made from them.
program_build_cpu_s=465
program_build_serial_s=15
test_build_cpu_s=1180
test_build_serial_s=15

# minutes_for CPU_S SERIAL_S JOBS: the wall time of a build of CPU_S
# processor seconds run with JOBS parallel jobs, in whole minutes (at least
# one); no more jobs run at once than the machine has cores.
minutes_for() {
  local jobs=$3 cores
  cores=$(nproc)
  ((jobs <= cores)) || jobs=$cores
  local minutes=$((($1 / jobs + $2 + 30) / 60))
  ((minutes > 0)) || minutes=1
  echo "$minutes"
}

# show_build_progress MESSAGE: passes the build's output on, each line as
# soon as the build has written it (bash reads a pipe a byte at a time, so no
# line waits in a buffer for more to come), and says MESSAGE once, before the
# first line of a compile or a link: a build with nothing to do says nothing
# of building.
show_build_progress() {
  local message=$1 line said=false
  while IFS= read -r line || [ -n "$line" ]; do
    if ! $said && [[ $line =~ (Building|Linking)\ [A-Z] ]]; then
      printf '%s\n' "$message"
      said=true
    fi
    printf '%s\n' "$line"
  done
}

# build_program JOBS [EDITION]: configures build/ for EDITION (by default the
# one build/ was last built for, 16 on a first build) and builds the program
# with at most JOBS parallel jobs, showing the build's progress. Sets
# `edition` to the edition built and `kept` to true when it was the one
# build/ already held without being asked for.
#
# clang at -O2: it compiles the program in a quarter of GCC's processor time
# (GCC read a precompiled header of 165 or 214 MB in each of the 200 compiles,
# clang reads of its own only what a file uses), and the program it makes is
# as fast (bench/iodd_decode_bench, iolink_editor_bench, gui_startup_bench).
# Full debug information (-g, the release build's with debug information)
# costs clang a tenth more than line tables alone. Ninja: the core library
# and the forms compile side by side instead of one after the other.
# shellcheck disable=SC2034 # edition and kept are read by the caller
build_program() {
  local jobs=$1 built="" minutes building
  edition=${2:-}
  kept=false
  # The edition is compiled in (the CMake option Device_Type): build/ keeps
  # the one it was last built for until another is asked for, which compiles
  # everything again.
  [ ! -f build/CMakeCache.txt ] || built=$(sed -n 's/^Device_Type:[A-Z]*=//p' build/CMakeCache.txt)
  if [ -z "$edition" ]; then
    edition=${built:-16}
    [ -z "$built" ] || kept=true
  fi
  # A build/ made another way (by hand, or by an earlier scripts/run with GCC
  # and Make) is made anew: CMake keeps a build folder's compiler and
  # generator for good.
  if [ -f build/CMakeCache.txt ] && ! { grep -q "^CMAKE_GENERATOR:INTERNAL=Ninja$" build/CMakeCache.txt &&
    grep -q "^CMAKE_CXX_COMPILER:[A-Z]*=.*clang++$" build/CMakeCache.txt; }; then
    rm -rf build
    built=""
  fi
  minutes=$(minutes_for "$program_build_cpu_s" "$program_build_serial_s" "$jobs")
  if [ -n "$built" ] && [ "$built" != "$edition" ]; then
    building="scripts/run: build/ holds edition $built; rebuilding it for edition $edition\
 (release build with debug information), which compiles everything again:\
 about ${minutes} min with ${jobs} parallel jobs."
  else
    building="scripts/run: building edition $edition of the configurator (release build with\
 debug information, in build/); a first build takes about ${minutes} min with\
 ${jobs} parallel jobs, a later one only rebuilds what changed."
  fi
  cmake -G Ninja -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DCONFIGURATOR_TESTS=OFF -DDevice_Type="$edition" >/dev/null
  cmake --build build -j"$jobs" --target configurator | show_build_progress "$building"
}

# build_tests JOBS: configures build-test/ and builds everything with
# AddressSanitizer and UBSan, at most JOBS parallel jobs.
#
# clang: with the sanitizers' checks and no optimisation it compiles the
# project in 60% of GCC's processor time (a test build with GCC: cmake
# -DCMAKE_CXX_COMPILER=g++ in a build folder of its own). Line tables only
# (-g1: reports keep file and line), lld (gold warns of each sanitizer symbol
# clang's run-time keeps local) and shared core/GUI libraries keep the build
# light on a small machine: the test programs link the libraries, and with
# static ones each link of a forms test copied the whole GUI in again. Ninja:
# Make's own bookkeeping over a hundred targets cost minutes of processor
# time. No optimisation: the -O1 the sanitizers suggest doubled the compile
# time and saved about a tenth of the tests' processor time.
build_tests() {
  local jobs=$1 minutes
  if [ -f build-test/CMakeCache.txt ] && ! { grep -q "^CMAKE_GENERATOR:INTERNAL=Ninja$" build-test/CMakeCache.txt &&
    grep -q "^CMAKE_CXX_COMPILER:[A-Z]*=.*clang++$" build-test/CMakeCache.txt; }; then
    rm -rf build-test
  fi
  minutes=$(minutes_for "$test_build_cpu_s" "$test_build_serial_s" "$jobs")
  echo "scripts/test: building the configurator with AddressSanitizer and UBSan (clang, in" \
    "build-test/): its libraries, $(find tests -name 'tst_*.cpp' | wc -l) test programs, the benchmarks and" \
    "the stand-ins the tests start; a first build takes about ${minutes} min with" \
    "${jobs} parallel jobs, a later one only rebuilds what changed. Then every test runs," \
    "${jobs} at a time."
  cmake -G Ninja -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DCONFIGURATOR_SANITIZE=ON -DCONFIGURATOR_TESTS=ON \
    -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld \
    -DCMAKE_SHARED_LINKER_FLAGS=-fuse-ld=lld -DBUILD_SHARED_LIBS=ON >/dev/null
  cmake --build build-test -j"$jobs"
}

# run_tests JOBS: runs every test of build-test/ headless, JOBS at a time.
run_tests() {
  QT_QPA_PLATFORM=offscreen ctest --test-dir build-test --output-on-failure -j"$1"
}
