#!/usr/bin/env bash
# Runs a command under a private Xvfb (Mesa's software OpenGL) and returns its exit code.
#   bash tests/with_xvfb.sh COMMAND [ARGS...]
# The server chooses its own display number by binding the first free socket, and names it
# only once it accepts connections (-displayfd): many of these can start at the same moment
# without two sharing a display or a client knocking before the server listens. The server
# never resets: by default it does each time its last client leaves, and a client that
# connects in the middle of that (the intro, while xdotool polls for its window) is refused.
set -euo pipefail

work=$(mktemp -d)
server=""
trap '[ -z "$server" ] || { kill "$server" && wait "$server"; } 2>/dev/null; rm -rf "$work"' EXIT

mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/server.log" &
server=$!
display=""
read -r -t 60 display <"$work/display" || true
if [ -z "$display" ]; then
    echo "Xvfb did not start: $(tail -n 5 "$work/server.log")" >&2
    exit 1
fi

code=0
DISPLAY=":$display" "$@" || code=$?
exit "$code"
