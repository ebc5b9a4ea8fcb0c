#!/usr/bin/env bash
# configurations.sh play|bench <source> <build folder> <cmake> <ninja> <build type> <cc> <c++>
#
# play:  the `release` preset's configuration looks for no test or benchmark
#        library and plans exactly the game, its artwork tool and the
#        pictures, nothing of the tests or the benchmarks, and no compile
#        stops on a warning.
# bench: with the tests off and the benchmarks on, the build configures and
#        every benchmark and the testing library they share compile.
set -euo pipefail
check=$1 source=$2 build=$3 cmake=$4 ninja=$5 type=$6 cc=$7 cxx=$8

fail() {
  echo "configurations.sh $check: $*" >&2
  exit 1
}
mkdir -p "$build"

case "$check" in
  play)
    (cd "$source" && "$cmake" --preset release -B "$build" -DCMAKE_MAKE_PROGRAM="$ninja" \
      -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" >"$build.log" 2>&1) ||
      { cat "$build.log" >&2; fail "the release preset does not configure"; }
    # Nothing the developer's packages alone hold is looked for.
    if grep -E '^(GTest_DIR|benchmark_DIR):' "$build/CMakeCache.txt" >&2; then
      fail "the configuration looks for the test or benchmark libraries above"
    fi
    # The build preset's targets, as `cmake --build --preset release` builds them.
    targets=$("$cmake" -DPRESETS="$source/CMakePresets.json" -DPRESET=release -P "$(dirname "$0")/preset_targets.cmake")
    # shellcheck disable=SC2086
    plan=$("$ninja" -C "$build" -n $targets)
    for wanted in "Linking CXX executable bin/grendax" "Linking CXX executable tools/make_artwork" \
      "Drawing the card faces and the window's pictures"; do
      grep -qF "$wanted" <<<"$plan" || fail "the plan of '$targets' lacks '$wanted'"
    done
    if grep -E '(^| )(tests|bench|testing)/' <<<"$plan" >&2; then
      fail "the plan of '$targets' builds the steps above, of the tests or the benchmarks"
    fi
    [ -e "$build/bin/card.csv" ] || fail "the configuration puts no card.csv in the program folder"
    # shellcheck disable=SC2086
    commands=$("$ninja" -C "$build" -t commands $targets)
    grep -q -- ' -Wall ' <<<"$commands" || fail "the player's build shows no warnings"
    if grep -q -- '-Werror' <<<"$commands"; then fail "the player's build stops on warnings"; fi
    ;;
  bench)
    "$cmake" -S "$source" -B "$build" -G Ninja -DCMAKE_MAKE_PROGRAM="$ninja" -DCMAKE_BUILD_TYPE="$type" \
      -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" -DGRENDAX_TESTS=OFF -DGRENDAX_BENCH=ON \
      >"$build.log" 2>&1 || { cat "$build.log" >&2; fail "tests off and benchmarks on does not configure"; }
    # Compiling is where a benchmark meets the headers it may see; the
    # libraries below them are built and linked by the bench preset.
    mapfile -t objects < <("$ninja" -C "$build" -t targets all | sed -n -E 's#^((bench|testing)/[^:]*\.o): .*#\1#p')
    [ ${#objects[@]} -gt 0 ] || fail "no benchmark to compile"
    "$ninja" -C "$build" "${objects[@]}" >"$build.log" 2>&1 || { cat "$build.log" >&2; fail "a benchmark does not compile"; }
    ;;
  *) fail "no such check" ;;
esac
