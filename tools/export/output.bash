# The files the export writes: under hidden names in the output's directory while it works, and
# renamed when all are complete, so a failed export leaves no file behind, nor one that a player
# could take for a finished one. Everything else goes to a working directory that is removed at
# the end, whatever happens.

# open_output: work, the working directory; output, the file asked for (or the preset's); and
# partial, the hidden name it is written under.
open_output() {
    work=$(mktemp -d "${TMPDIR:-/tmp}/tivrel-export.XXXXXX")
    partial=""
    checker=""
    trap remove_unfinished EXIT
    trap 'exit 1' INT TERM
    [ -n "$output" ] || output="$name.$extension"
    output=$(realpath -m -- "$output")
    partial=$(mktemp "$(dirname "$output")/.$(basename "$output").XXXXXX" 2>/dev/null) ||
        die "cannot write $output: its directory $(dirname "$output") is missing or not writable"
    finished=("$partial" "$output")
}

remove_unfinished() {
    # A checker still waiting for its first frame would wait for ever.
    [ -z "$checker" ] || kill "$checker" 2>/dev/null || true
    rm -rf "$work"
    [ -z "$partial" ] || rm -f "$partial" "$partial".*
}

# beside HIDDEN FILE: the hidden file is published as FILE next to the output.
beside() {
    finished+=("$1" "$2")
}

publish() {
    local n
    # mktemp made the files private; the finished ones get the usual permissions.
    for ((n = 0; n < ${#finished[@]}; n += 2)); do
        chmod "$(printf '%o' $((0666 & ~0$(umask))))" "${finished[n]}"
    done
    for ((n = 0; n < ${#finished[@]}; n += 2)); do
        mv -f "${finished[n]}" "${finished[n + 1]}"
    done
    partial=""
    say "wrote $output and beside it $(for ((n = 3; n < ${#finished[@]}; n += 2)); do basename "${finished[n]}"; done | paste -sd' ')"
}
