# The export's messages on standard error, under the name of the command that was run.

say() {
    echo "export_video.sh: $*" >&2
}

die() {
    say "$*"
    exit 1
}
