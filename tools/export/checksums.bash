# The master's checksums, what an archive keeps beside the file: of every frame of the picture as
# it is stored, of every frame of the sound, and of every file.

# start_picture_checksums: a second ffmpeg, checker, that takes the picture's frames on the pipe
# $work/checked as the encoder stores them and writes their checksums. The coding is lossless,
# so a decode of the file gives the same (the tests check it), and the file need not be decoded
# once more here; the checker lays each frame out in planes and hashes it on the other core
# while the encoder codes the next.
start_picture_checksums() {
    mkfifo "$work/checked"
    ffmpeg -hide_banner -nostdin -loglevel error -f rawvideo -pixel_format bgr0 \
        -video_size "${stream_format[width]}x${stream_format[height]}" -framerate "$fps" -i "$work/checked" \
        -vf format=gbrp -c:v rawvideo -f framemd5 "$partial.video.framemd5" 2>"$work/checker.log" &
    checker=$!
}

finish_picture_checksums() {
    wait "$checker" || die "the picture's frame checksums failed: $(tail -n 5 "$work/checker.log")"
    checker=""
}

# write_checksum_files: the sound's frame checksums as decoded from the file, then the checksum
# of every file, all to be published beside the output.
write_checksum_files() {
    local video_md5="$partial.video.framemd5" audio_md5="$partial.audio.framemd5" sums="$partial.sha256" n
    ffmpeg -v error -nostdin -i "$partial" -map 0:a -f framemd5 "$audio_md5" || die "the sound's frame checksums failed"
    beside "$video_md5" "$output.video.framemd5"
    beside "$audio_md5" "$output.audio.framemd5"
    for ((n = 0; n < ${#finished[@]}; n += 2)); do
        printf '%s  %s\n' "$(sha256sum <"${finished[n]}" | cut -d' ' -f1)" "$(basename "${finished[n + 1]}")"
    done >"$sums"
    beside "$sums" "$output.sha256"
}
