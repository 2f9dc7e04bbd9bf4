#!/usr/bin/env bash
# Builds the libFuzzer targets (clang 14, ASan + UBSan) into build-fuzz/ and runs each one: first
# over its regression cases, then fuzzing from its corpus, catching crashes, hangs and leaks.
#
#   scripts/fuzz.sh --runs N [TARGET...]     a bounded run, as CI does (scripts/test.sh): N inputs a
#                                            target; the committed corpus is left as it is
#   scripts/fuzz.sh --seconds S [TARGET...]  a longer run, S seconds a target (e.g. --seconds 600),
#                                            then the corpus is merged (-merge=1) down to the inputs
#                                            that add coverage and written back to fuzz/corpus/
#   options: --jobs J     targets fuzzed side by side (default 1)
#            --merge      merge the corpus after a --runs run as well
#            --build DIR  the build directory (default build-fuzz)
#
# A target with a dictionary, fuzz/dict/TARGET.dict (its language's commands, keys and letters),
# is fuzzed with it (-dict=), so the mutations reach past the parser into the game.
# A crash, hang (an input running over 10 s), leak or out-of-memory is saved by libFuzzer and
# copied to fuzz/regressions/TARGET/; every later run replays it first, so once the fault is
# fixed the file is committed and keeps it fixed. Exits non-zero when any target found a fault.
# The executions and the coverage reached (libFuzzer's cov: edges and ft: features) are
# printed per target at the end.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
ROOT=$PWD

RUNS=""
SECONDS_EACH=""
JOBS=1
MERGE=0
BUILD=build-fuzz
TARGETS=()
usage() { sed -n '2,19p' "$0" | sed 's/^# \{0,1\}//'; exit 2; }
while (($#)); do
  case $1 in
    --runs) RUNS=$2; shift 2 ;;
    --seconds) SECONDS_EACH=$2; MERGE=1; shift 2 ;;
    --jobs) JOBS=$2; shift 2 ;;
    --merge) MERGE=1; shift ;;
    --build) BUILD=$2; shift 2 ;;
    -h|--help) usage ;;
    -*) echo "fuzz: unknown option $1" >&2; usage ;;
    *) TARGETS+=("$1"); shift ;;
  esac
done
if [[ -z $RUNS && -z $SECONDS_EACH ]] || [[ -n $RUNS && -n $SECONDS_EACH ]]; then
  echo "fuzz: give one of --runs N or --seconds S" >&2
  usage
fi
ALL=(draw tune circle_fill line_answer render_script replay_script settings_file recording)
((${#TARGETS[@]})) || TARGETS=("${ALL[@]}")
for t in "${TARGETS[@]}"; do
  [[ " ${ALL[*]} " == *" $t "* ]] || { echo "fuzz: no target '$t' (targets: ${ALL[*]})" >&2; exit 2; }
done

[[ $BUILD == /* ]] || BUILD=$ROOT/$BUILD
CC_FUZZ=${CC_FUZZ:-clang-14}
CXX_FUZZ=${CXX_FUZZ:-clang++-14}
command -v "$CXX_FUZZ" >/dev/null || { echo "fuzz: $CXX_FUZZ is not installed (apt-get install clang-14)" >&2; exit 1; }
if [[ ! -f $BUILD/CMakeCache.txt ]]; then
  CC=$CC_FUZZ CXX=$CXX_FUZZ cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZUBS_FUZZ=ON \
    -DZUBS_BUILD_TESTS=OFF -DZUBS_BUILD_BENCH=OFF >/dev/null
fi
cmake --build "$BUILD" -j"$(nproc)" --target "${TARGETS[@]/#/fuzz_}" >/dev/null

# Leaks are checked after every input; UB stops the run with a stack.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
FLAGS=(-timeout=10 -rss_limit_mb=2048 -max_len=4096 -detect_leaks=1 -print_final_stats=1)
if [[ -n $RUNS ]]; then FLAGS+=(-runs="$RUNS"); else FLAGS+=(-max_total_time="$SECONDS_EACH"); fi
OUT=$BUILD/fuzz-runs
mkdir -p "$OUT"

# fuzz_one TARGET: regressions, then fuzzing; writes OUT/TARGET.{log,result}.
fuzz_one() {
  local t=$1 exe=$BUILD/fuzz/fuzz_$1 log=$OUT/$1.log
  local corpus=$ROOT/fuzz/corpus/$t regressions=$ROOT/fuzz/regressions/$t
  local work=$OUT/$t.work artifacts=$OUT/$t.artifacts dict=()
  [[ -f $ROOT/fuzz/dict/$t.dict ]] && dict=(-dict="$ROOT/fuzz/dict/$t.dict")
  mkdir -p "$corpus" "$regressions" "$work" "$artifacts"
  [[ -n $RUNS ]] && rm -rf "${work:?}"/*
  rm -rf "${artifacts:?}"/*
  : >"$log"
  local cases=("$regressions"/*) status=ok
  if [[ -e ${cases[0]} ]]; then
    echo "== $t: ${#cases[@]} regression case(s)" >>"$log"
    # Each case runs once; what it leaves behind is the case itself, so it goes to the scratch area.
    "$exe" "${FLAGS[@]:0:4}" -artifact_prefix="$OUT/$t.replay-" "${cases[@]}" >>"$log" 2>&1 ||
      status="regression fails"
  fi
  if [[ $status == ok ]]; then
    local start=$SECONDS
    # New inputs go to the work directory; the corpus and the regressions are only read.
    "$exe" "${FLAGS[@]}" "${dict[@]}" -artifact_prefix="$artifacts/" "$work" "$corpus" "$regressions" \
      >>"$log" 2>&1 ||
      status=fault
    echo "elapsed $((SECONDS - start))" >>"$log"
  fi
  local found
  for found in "$artifacts"/*; do
    [[ -e $found ]] || continue
    cp "$found" "$regressions/"
    echo "new regression case fuzz/regressions/$t/$(basename "$found")" >>"$log"
  done
  if [[ $status == ok && $MERGE == 1 ]]; then
    # Only the inputs that add coverage are kept; the regressions stay apart.
    local merged=$OUT/$t.merged
    rm -rf "$merged" && mkdir -p "$merged"
    if "$exe" -merge=1 "${FLAGS[@]:0:4}" "$merged" "$corpus" "$work" >>"$log" 2>&1; then
      rm -f "${corpus:?}"/*
      cp "$merged"/* "$corpus/" 2>/dev/null || true
    else
      status="merge failed"
    fi
  fi
  echo "$status" >"$OUT/$t.result"
}

pids=()
for t in "${TARGETS[@]}"; do
  fuzz_one "$t" &
  pids+=($!)
  while (($(jobs -rp | wc -l) >= JOBS)); do wait -n || true; done
done
for p in "${pids[@]}"; do wait "$p" || true; done

bad=0
printf '%-14s %-16s %11s %6s %6s %7s %5s  %s\n' target result executions cov ft corpus secs "kept in fuzz/corpus"
for t in "${TARGETS[@]}"; do
  log=$OUT/$t.log
  result=$(cat "$OUT/$t.result" 2>/dev/null || echo "did not run")
  # The figures at the end of fuzzing: edges (cov), features (ft) and inputs held (corp).
  done_line=$(grep -E '^#[0-9]+[[:space:]]+DONE .*corp:' "$log" | tail -1 || true)
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$done_line")
  ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$done_line")
  corp=$(sed -n 's/.* corp: \([0-9]*\)\/.*/\1/p' <<<"$done_line")
  secs=$(sed -n 's/^elapsed //p' "$log" | tail -1)
  kept="$(find "fuzz/corpus/$t" -type f | wc -l) files"
  merged=$(sed -n 's/^MERGE-OUTER: \([0-9]*\) new files with \([0-9]*\) new features added; \([0-9]*\) new coverage edges.*/\1 files, cov \3 ft \2/p' "$log" | tail -1)
  [[ -n $merged ]] && kept="$merged after the merge"
  printf '%-14s %-16s %11s %6s %6s %7s %5s  %s\n' "$t" "$result" "${execs:-?}" "${cov:-?}" "${ft:-?}" "${corp:-?}" \
    "${secs:-?}" "$kept"
  if [[ $result != ok ]]; then
    bad=1
    grep -E 'ERROR|SUMMARY|==[0-9]+==|runtime error|new regression case|Test unit written|deadly|timeout' "$log" |
      head -20 | sed 's/^/    /'
    echo "    full log: $log"
  fi
done
exit $bad
