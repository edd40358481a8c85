#!/usr/bin/env bash
# The filter scripts/run passes the build's output through
# (show_build_progress of scripts/lib/build_steps.sh, given as $1): each line
# of the build comes out as the build writes it, and the build's own message
# comes once, right before the first compile or link, never when the build has
# nothing to do.
#
# A slow build is played by this script itself: it writes one line to the
# filter and waits until that line has come out before it writes the next.
# A filter that held lines back until more input came would keep the first
# one, and the test would end at its time-out. Nothing here is timed: a line
# passes through in milliseconds, the time-out is there only to end a test
# that would otherwise wait for ever.
set -euo pipefail
steps=${1:?usage: tst_build_progress.sh SCRIPTS/LIB/BUILD_STEPS.SH}
# shellcheck source=scripts/lib/build_steps.sh
source "$steps"

line_timeout_s=120
failures=0
dir=$(mktemp -d)
filter=""
cleanup() {
  [ -z "$filter" ] || kill "$filter" 2>/dev/null || true
  rm -rf "$dir"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# check NAME EXPECTED ACTUAL
check() {
  if [ "$2" != "$3" ]; then
    fail "$1"
    diff <(printf '%s\n' "$2") <(printf '%s\n' "$3") >&2 || true
  fi
}

# The lines come out one by one, each before the next goes in; the message
# before the first compile (Ninja's and Make's way of writing it alike), once.
slow_build() {
  local name=$1 message="scripts/run: building edition 16" expected=() fed=0 n
  shift
  rm -f "$dir/in" "$dir/out"
  mkfifo "$dir/in"
  : >"$dir/out"
  show_build_progress "$message" <"$dir/in" >"$dir/out" &
  filter=$!
  exec 3>"$dir/in"
  local said=false
  for line in "$@"; do
    if ! $said && [[ $line == *"Building CXX"* || $line == *"Linking CXX"* ]]; then
      expected+=("$message")
      said=true
    fi
    expected+=("$line")
    printf '%s\n' "$line" >&3
    fed=$((fed + 1))
    local deadline=$((SECONDS + line_timeout_s))
    while n=$(wc -l <"$dir/out") && ((n < ${#expected[@]})); do
      if ((SECONDS >= deadline)); then
        fail "$name: line $fed (\"$line\") had not come out ${line_timeout_s} s after it went in"
        exec 3>&-
        kill "$filter" 2>/dev/null || true
        wait "$filter" 2>/dev/null || true
        filter=""
        return
      fi
      sleep 0.01
    done
  done
  exec 3>&-
  wait "$filter" || fail "$name: the filter failed"
  filter=""
  check "$name" "$(printf '%s\n' "${expected[@]}")" "$(cat "$dir/out")"
}

slow_build "Ninja's first build" \
  "[0/2] Re-checking globbed directories..." \
  "[1/215] Automatic MOC and UIC for target configurator_core" \
  "[2/215] Building CXX object src/CMakeFiles/configurator_core.dir/cmake_pch.hxx.gch" \
  "[3/215] Building CXX object src/CMakeFiles/configurator_core.dir/app/settings.cpp.o" \
  "/work/src/app/settings.cpp:12:5: warning: unused variable 'x' [-Wunused-variable]" \
  "   12 |     int x;  \\n stays as it is" \
  "[215/215] Linking CXX executable src/configurator"
slow_build "Make's build of one changed file" \
  "Consolidate compiler generated dependencies of target configurator_core" \
  "[  1%] Automatic MOC and UIC for target configurator_core" \
  "[  1%] Built target configurator_core_autogen" \
  "[ 50%] Building CXX object src/CMakeFiles/configurator_core.dir/app/settings.cpp.o" \
  "[ 51%] Linking CXX static library libconfigurator_core.a" \
  "[100%] Built target configurator"

# Nothing to do: nothing is said of building, and the build's lines pass.
for case in "Ninja|[0/2] Re-checking globbed directories...|ninja: no work to do." \
  "Make|Consolidate compiler generated dependencies of target configurator_core|[100%] Built target configurator"; do
  IFS='|' read -r name a b <<<"$case"
  check "$name, nothing to do" "$(printf '%s\n%s\n' "$a" "$b")" \
    "$(printf '%s\n%s\n' "$a" "$b" | show_build_progress "scripts/run: building")"
done

# A last line without its newline (a build killed mid-line) still comes out.
check "a last line without a newline" "$(printf 'scripts/run: building\n[1/2] Linking CXX executable\nninja: build stopped')" \
  "$(printf '[1/2] Linking CXX executable\nninja: build stopped' | show_build_progress "scripts/run: building")"

if ((failures)); then
  echo "$failures failed" >&2
  exit 1
fi
echo "build progress: all passed"
