# The command line: preset, frames, output, build and sound_only, as given or by default.

usage() {
    cat <<'TEXT'
Usage: tools/export_video.sh [--preset NAME] [--frames N] [--output FILE] [--build DIR] [--sound-only]

  --preset NAME   web        H.264 1024 x 576, 50 frames/s, AAC at -14 LUFS, for players and
                             the web (the default; tivrel-intro.mp4)
                  air        XDCAM HD422 in MXF OP1a, 1920 x 1080 25i, four channels of 24-bit
                             48 kHz at -23 LUFS, leader and timecode, for a playout server
                             (tivrel-intro-air.mxf)
                  broadcast  ProRes 422 HQ 1920 x 1080, 50p, 48 kHz 24-bit PCM at -23 LUFS,
                             leader and timecode, for editing and playout
                             (tivrel-intro-broadcast.mov)
                  master     FFV1 RGB 1024 x 576 and FLAC, lossless, with checksums, for the
                             archive (tivrel-intro-master.mkv)
  --frames N      programme frames to export, 50 per second (default: the whole music and the
                  credits standing for 10 s)
  --output FILE   the file to write; the report goes to FILE.txt
  --build DIR     a build directory that already holds tivrel-intro-stream,
                  tools/music_wav/music_wav and tools/leader/leader_frames; without it the
                  script builds them in build/
  --sound-only    write only the preset's sound, as a WAV file (tivrel-intro*.wav), before
                  it is encoded; no frame is drawn
TEXT
}

read_arguments() {
    preset=web
    frames=""
    output=""
    build=""
    sound_only=0
    while [ $# -gt 0 ]; do
        case "$1" in
            --preset) [ $# -ge 2 ] || die "--preset needs a name"; preset="$2"; shift 2 ;;
            --frames) [ $# -ge 2 ] || die "--frames needs a number"; frames="$2"; shift 2 ;;
            --output) [ $# -ge 2 ] || die "--output needs a file name"; output="$2"; shift 2 ;;
            --build) [ $# -ge 2 ] || die "--build needs a directory"; build="$2"; shift 2 ;;
            --sound-only) sound_only=1; shift ;;
            -h|--help) usage; exit 0 ;;
            *) usage >&2; die "unknown argument: $1" ;;
        esac
    done
    [ -z "$frames" ] || [[ "$frames" =~ ^[1-9][0-9]{0,6}$ ]] || die "--frames wants a positive whole number, not '$frames'"
}
