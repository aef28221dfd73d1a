#!/usr/bin/env bash
# Fuzzes the platform's decoders of bytes (TGA pictures and Ogg Vorbis streams) with libFuzzer
# for SECONDS each (default 60), starting from the seeds in tests/fuzz/corpus/. What the
# fuzzers find worth keeping grows a scratch corpus in build-fuzz/corpus/, never the committed
# seeds; a crash leaves its input in build-fuzz/crashes/ and fails the run.
#   bash tests/fuzz/run.sh [SECONDS]
set -euo pipefail
seconds="${1:-60}"
cd "$(dirname "$0")/../.."
build=build-fuzz

CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DINTRO_FUZZ=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target tga_fuzzer vorbis_fuzzer

export UBSAN_OPTIONS=print_stacktrace=1
mkdir -p "$build/crashes"
declare -A max_len=([tga]=4096 [vorbis]=16384)
for target in tga vorbis; do
    corpus="$build/corpus/$target"
    mkdir -p "$corpus"
    options=(-max_total_time="$seconds" -max_len="${max_len[$target]}" -timeout=20 -rss_limit_mb=2048
             -print_final_stats=1 -artifact_prefix="$build/crashes/$target-")
    [ -e "tests/fuzz/$target.dict" ] && options+=(-dict="tests/fuzz/$target.dict")
    echo "Fuzzing the $target decoder for $seconds s"
    if ! "$build/tests/fuzz/${target}_fuzzer" "${options[@]}" "$corpus" "tests/fuzz/corpus/$target" 2>"$build/$target.log"; then
        tail -n 60 "$build/$target.log" >&2
        echo "The $target fuzzer failed; its input is in $build/crashes/ (full log: $build/$target.log)" >&2
        exit 1
    fi
    grep -E '^stat::(number_of_executed_units|new_units_added)' "$build/$target.log" | tr '\n' ' '
    echo
done
