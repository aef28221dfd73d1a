# The intro's executables the export runs: the stream build, the music decoder and the leader,
# from the build directory given, or built in build/.

# find_executables: stream, music_wav and leader_frames.
find_executables() {
    if [ -z "$build" ]; then
        require cmake cmake
        build="$repo/build"
        say "building the stream build, the music decoder and the leader in $build"
        cmake -S "$repo" -B "$build" >&2 || die "cmake could not configure $build"
        cmake --build "$build" -j"$(nproc)" --target tivrel-intro-stream music_wav leader_frames >&2 || die "the build failed"
    fi
    build=$(realpath -- "$build")
    stream="$build/tivrel-intro-stream"
    music_wav="$build/tools/music_wav/music_wav"
    leader_frames="$build/tools/leader/leader_frames"
    local tool
    for tool in "$stream" "$music_wav" "$leader_frames"; do
        [ -x "$tool" ] || die "$tool is not an executable"
    done
}
