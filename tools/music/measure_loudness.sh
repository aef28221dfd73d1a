#!/usr/bin/env bash
# Second opinion on loudness and true peak, from ffmpeg's EBU R128 meter on the decoded file:
#   bash measure_loudness.sh FILE
# Fails unless integrated loudness is within -16..-13 LUFS and the true peak at most -1 dBTP.
set -euo pipefail
file="$1"
command -v ffmpeg >/dev/null || { echo "ffmpeg not installed"; exit 77; }
summary=$(ffmpeg -nostdin -hide_banner -nostats -i "$file" -af ebur128=peak=true:framelog=verbose -f null - 2>&1 |
  sed -n '/Summary/,$p')
loudness=$(awk '/I:/ {print $2}' <<<"$summary")
peak=$(awk '/Peak:/ {print $2}' <<<"$summary")
echo "integrated loudness $loudness LUFS, true peak $peak dBTP"
awk -v i="$loudness" -v p="$peak" 'BEGIN { exit !(i >= -16 && i <= -13 && p <= -1.0) }'
