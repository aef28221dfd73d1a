#!/usr/bin/env bash
# Builds the benchmarks with the intro's executables in build-bench and runs the ones named on
# the command line (frame, startup, record, memory, export, web), all of them by default.
# Everything runs headless on Mesa's software OpenGL, the page (web) in headless Chromium on its
# software WebGL 2. The memory benchmark alone takes about 13 minutes, the export about 10.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-bench"
benches=("$@")
[ ${#benches[@]} -gt 0 ] || benches=(frame startup record memory export web)

# The fixed-clock build without recording, for the memory run, exists only with this switch.
cmake -S "$root" -B "$build" -DINTRO_REAL_TIME_CLOCK=OFF >/dev/null
cmake --build "$build" -j2 --target bench_frame bench_startup bench_record bench_memory bench_frame_counter \
    tivrel-intro-record tivrel-intro-custom tivrel-intro-stream music_wav >/dev/null

echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | xargs)," \
    "Mesa $(dpkg-query -W -f '${Version}' libgl1-mesa-dri 2>/dev/null || echo unknown)," \
    "load average $(cut -d' ' -f1-3 /proc/loadavg)"
for bench in "${benches[@]}"; do
    case "$bench" in
        frame | startup) "$build/bench/bench_$bench" ;;
        record) "$build/bench/bench_record" "$build/tivrel-intro-record" ;;
        memory) "$build/bench/bench_memory" "$build/tivrel-intro-custom" "$build/bench/libbench_frame_counter.so" ;;
        export) bash "$root/bench/export_bench.sh" "$build" ;;
        web)
            # Debian's Emscripten finds Debian's acorn, which its optimiser needs, by NODE_PATH.
            NODE_PATH=/usr/share/nodejs emcmake cmake -S "$root" -B "$build-web" -DINTRO_WEB_BENCH=ON >/dev/null
            NODE_PATH=/usr/share/nodejs cmake --build "$build-web" -j2 >/dev/null
            echo "$(chromium --version 2>/dev/null)"
            node "$root/bench/web_bench.mjs" "$build-web/page" "$build-web/bench-page"
            ;;
        *)
            echo "unknown benchmark '$bench': choose from frame, startup, record, memory, export, web" >&2
            exit 2
            ;;
    esac
    echo
done
echo "load average afterwards $(cut -d' ' -f1-3 /proc/loadavg)"
