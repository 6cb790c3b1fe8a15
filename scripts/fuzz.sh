#!/usr/bin/env bash
# Builds the libFuzzer programs (fuzz/*_fuzz.cpp) with clang in build-fuzz/ and runs each for a
# bounded time. Exits non-zero when a program finds a crash (its input is kept in
# build-fuzz/artifacts/) or the build fails.
#
#   scripts/fuzz.sh [seconds-per-target] [target...]
#   DS_FUZZ_SECONDS   seconds per target when not given (default 60)
#   DS_FUZZ_JOBS      build parallelism (default 2)
#   DS_FUZZ_CC/CXX    compilers (default clang-14 / clang++-14)
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$root/build-fuzz"
seconds=${1:-${DS_FUZZ_SECONDS:-60}}
[[ $# -gt 0 ]] && shift
jobs=${DS_FUZZ_JOBS:-2}
cc=${DS_FUZZ_CC:-clang-14}
cxx=${DS_FUZZ_CXX:-clang++-14}

if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [[ "$seconds" -eq 0 ]]; then
  echo "fuzz.sh: seconds per target must be a positive integer, got '$seconds'" >&2
  exit 2
fi
for tool in "$cc" "$cxx"; do
  command -v "$tool" >/dev/null || { echo "fuzz.sh: $tool not found (Debian: clang-14 libclang-rt-14-dev)" >&2; exit 2; }
done

# Everything linked into the fuzz programs carries coverage, ASan and UBSan (float-cast-overflow
# included: a double too large for an int field is the classic loader bug). Not UBSan's
# "function" check: clang 14 cannot assemble its prologue data in some template functions
# ("Cannot represent a difference across sections").
flags="-fsanitize=fuzzer-no-link,address,undefined,float-cast-overflow -fno-sanitize=function -fno-sanitize-recover=all -fno-omit-frame-pointer -g"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DDS_BUILD_FUZZ=ON -DDS_BUILD_TESTS=OFF -DDS_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "$jobs" --target fuzz_all

targets=("$@")
if [[ ${#targets[@]} -eq 0 ]]; then
  for src in "$root"/fuzz/*_fuzz.cpp; do targets+=("$(basename "$src" .cpp)"); done
fi

mkdir -p "$build/artifacts"
failed=()
for t in "${targets[@]}"; do
  exe="$build/fuzz/$t"
  [[ -x "$exe" ]] || { echo "fuzz.sh: no fuzz program $t" >&2; failed+=("$t"); continue; }
  # New finds go to a working corpus under build-fuzz; the checked-in seeds and the project's
  # content (when there is any) are read only.
  work="$build/corpus/$t"
  mkdir -p "$work"
  seeds=()
  [[ -d "$root/fuzz/corpus/$t" ]] && seeds+=("$root/fuzz/corpus/$t")
  [[ -d "$root/fuzz/content" ]] && seeds+=("$root/fuzz/content")
  [[ -d "$root/content" ]] && seeds+=("$root/content")
  dict=()
  [[ -f "$root/fuzz/loader.dict" ]] && dict=(-dict="$root/fuzz/loader.dict")
  echo "== $t: ${seconds}s"
  if ! ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1 UBSAN_OPTIONS=print_stacktrace=1 \
    "$exe" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 \
    -artifact_prefix="$build/artifacts/$t-" "${dict[@]}" "$work" "${seeds[@]}"; then
    failed+=("$t")
  fi
done

if [[ ${#failed[@]} -gt 0 ]]; then
  echo "fuzz.sh: failures in: ${failed[*]} (inputs in $build/artifacts/)" >&2
  exit 1
fi
echo "fuzz.sh: ${#targets[@]} target(s), ${seconds}s each, no crash"
