# The programs the export runs: that they are there, with the encoders the preset needs, and
# ffmpeg run quietly.

# require COMMAND PACKAGE
require() {
    command -v "$1" >/dev/null || die "$1 is missing; install it with: sudo apt-get install $2"
}

# require_ffmpeg: ffmpeg and ffprobe, and in ffmpeg each of the encoders.
require_ffmpeg() {
    require ffmpeg ffmpeg
    require ffprobe ffmpeg
    local available encoder
    available=$(ffmpeg -hide_banner -encoders 2>/dev/null | awk '{print $2}')
    for encoder in "${encoders[@]}"; do
        grep -qx -- "$encoder" <<<"$available" ||
            die "this ffmpeg has no $encoder encoder, which the $preset preset needs (Debian's ffmpeg package has it)"
    done
}

# run_ffmpeg ARGUMENT...: on failure stops with ffmpeg's own last words.
run_ffmpeg() {
    ffmpeg -hide_banner -nostdin -loglevel error -y "$@" 2>"$work/ffmpeg.log" ||
        die "ffmpeg failed: $(tail -n 5 "$work/ffmpeg.log")"
}
