#!/usr/bin/env bash
# Checks that every program the test scripts, tools and build files call comes from the base
# system or from a package that setup.sh installs, and names the package that is missing. A
# fresh machine has nothing else: a test that calls a program this machine merely happens to
# have passes here and fails there. Words that name no program on this machine are taken for
# words of the script, so the check speaks where the programs are installed: on the machine
# of whoever wrote the call.
#   bash tests/check_tool_packages.sh PACKAGE...    (the packages setup.sh installs)
set -euo pipefail
cd "$(dirname "$0")/.."

# The command words of shell text on stdin, one per line: the first word of every simple
# command (after assignments, redirections and wrappers such as env, exec or timeout), and
# every absolute path under /usr/bin or /usr/sbin. Heredoc bodies, comments and quoted text
# are left out, except for command substitutions inside double quotes.
command_words() {
    awk '
    function emit(segment,    n, words, i, w) {
        n = split(segment, words, /[ \t]+/)
        for (i = 1; i <= n; i++) {
            w = words[i]
            if (w == "") continue
            if (w ~ /^(for|select|case|function)$/) return          # a loop header or a pattern
            if (w ~ /^(if|then|else|elif|fi|do|done|while|until|esac|time|!|\[\[|\]\]|\{|\})$/) continue
            if (w ~ /^[A-Za-z_][A-Za-z0-9_]*=/) continue           # an assignment before the command
            if (w ~ /^[0-9]*[<>]/) { if (w ~ /^[0-9]*[<>]+&?$/) i++; continue }  # a redirection
            if (w ~ /^(exec|sudo|nohup|nice|command|builtin|xargs|stdbuf)$/) continue
            if (w == "env") { while (i < n && (words[i + 1] ~ /^-/ || words[i + 1] ~ /=/)) { if (words[i + 1] == "-u") i++; i++ } continue }
            if (w == "timeout") { while (i < n && words[i + 1] ~ /^(-|[0-9])/) i++; continue }
            if (w ~ /^[A-Za-z][A-Za-z0-9._+-]*$/) print w
            return
        }
    }
    heredoc != "" {
        line = $0
        if (heredoc_tabs) sub(/^\t+/, "", line)
        if (line == heredoc) heredoc = ""
        next
    }
    {
        line = $0
        while (match(line, /\/usr\/s?bin\/[A-Za-z0-9._+-]+/)) {
            print substr(line, RSTART, RLENGTH)
            line = substr(line, RSTART + RLENGTH)
        }
        line = $0
        if (match(line, /<<-?[ \t]*["\x27]?[A-Za-z_]+/)) {
            marker = substr(line, RSTART, RLENGTH)
            heredoc_tabs = marker ~ /^<<-/
            gsub(/^<<-?[ \t]*["\x27]?/, "", marker)
            heredoc = marker
        }
        gsub(/\x27[^\x27]*\x27/, "\x27\x27", line)                # single-quoted text
        sub(/(^|[ \t;])#.*$/, "", line)                          # a comment
        gsub(/\\"/, "", line)
        # Double-quoted text keeps only its command substitutions.
        out = ""
        while (match(line, /"[^"]*"/)) {
            quoted = substr(line, RSTART + 1, RLENGTH - 2)
            out = out substr(line, 1, RSTART - 1) " \"\" "
            line = substr(line, RSTART + RLENGTH)
            while (match(quoted, /\$\([^()]*\)/)) {
                out = out " ; " substr(quoted, RSTART + 2, RLENGTH - 3) " ; "
                quoted = substr(quoted, RSTART + RLENGTH)
            }
        }
        line = out line
        n = split(line, segments, /\$\(|\|\||&&|[|;&()`{}]/)
        for (s = 1; s <= n; s++) emit(segments[s])
    }'
}

# Shell text of each file: scripts whole, build files only their COMMAND lines, JavaScript
# only the programs it starts by name.
scanned_text() {
    case "$1" in
        *CMakeLists.txt) { grep -h 'COMMAND' "$1" || true; } | sed -e 's/.*COMMAND//' -e 's/\\"/"/g' ;;
        *.js | *.mjs) { grep -o -E '\b(spawn|spawnSync|execFile|execFileSync)\("[^"]+"' "$1" || true; } | sed -E 's/.*\("//; s/"$//' ;;
        *) cat "$1" ;;
    esac
}

# The packages whose programs may be called: the base system (what a minimal Debian has),
# and the packages setup.sh installs with everything they depend on.
allowed=$(
    dpkg-query -W -f='${Package} ${Essential} ${Priority}\n' | awk '$2 == "yes" || $3 == "required" {print $1}'
    apt-cache depends --recurse --installed --no-recommends --no-suggests --no-conflicts --no-breaks \
        --no-replaces --no-enhances "$@" 2>/dev/null | sed -n 's/^ *\(Pre\)\{0,1\}Depends: //p; /^[a-z0-9]/p' |
        tr -d '<>' | cut -d: -f1
)

# The project's scripts and build files, without build trees and installed packages.
project_files() {
    find . \( -name .git -o -name 'build*' -o -name node_modules \) -prune -o -type f \
        \( -name '*.sh' -o -name '*.bash' -o -path ./.ci/run -o -name CMakeLists.txt -o -name '*.js' -o -name '*.mjs' \) \
        -print | sed 's|^\./||' | sort
}

# "file word" for every command word of every file, leaving out the functions the scripts define.
functions=$(project_files | grep -E '\.(sh|bash)$' | xargs grep -h -o -E '^[A-Za-z_][A-Za-z0-9_]*\(\)' | tr -d '()')
calls=$(
    project_files | while IFS= read -r file; do
        scanned_text "$file" | command_words | sort -u | sed "s|^|$file |"
    done | awk 'NR == FNR {defined[$1]; next} !($2 in defined)' <(echo "$functions") -
)

# "word path" for every place a word is found on this machine as a program, with the path
# also as dpkg records it where /bin is a link to /usr/bin. A word found nowhere is no
# program here, only a word of the script.
places=$(
    for word in $(cut -d' ' -f2 <<<"$calls" | sort -u); do
        for path in $(type -a -P -- "$word" 2>/dev/null); do
            for place in "$path" "$(readlink -f "$path")"; do
                echo "$word $place"
                [[ "$place" != /usr/* ]] || echo "$word ${place#/usr}"
            done
        done
    done | sort -u
)
# "package path" for every one of those paths that dpkg knows, in one query, the package named
# without its architecture (libwine, not libwine:amd64) as in the allowed list.
# dpkg fails for the paths it does not know, which is the answer for them.
owners=$(cut -d' ' -f2 <<<"$places" | { xargs -r dpkg -S 2>/dev/null || true; } | grep -v '^diversion' |
    awk -F': ' '{n = split($1, p, ", "); for (i = 1; i <= n; i++) { sub(/:.*/, "", p[i]); print p[i], $2 } }')

# Each program and a package it comes from, for the programs that come from no allowed one
# ("-" when no package at all installs it).
unallowed=$(awk '
    FNR == 1 { part++ }
    part == 1 { allowed[$1]; next }
    part == 2 { owner[$2] = owner[$2] " " $1; next }
    {
        found[$1]
        n = split(owner[$2], packages, " ")
        for (i = 1; i <= n; i++) if (packages[i] in allowed) fine[$1]; else other[$1] = packages[i]
    }
    END { for (word in found) if (!(word in fine)) print word, (word in other ? other[word] : "-") }
' <(echo "$allowed") <(echo "$owners") <(echo "$places"))

status=0
while read -r file word; do
    package=$(awk -v word="$word" '$1 == word {print $2}' <<<"$unallowed")
    [ -n "$package" ] || continue
    if [ "$package" = "-" ]; then
        echo "$file calls $word ($(type -P -- "$word")), which no Debian package installs: a fresh machine lacks it" >&2
    else
        echo "$file calls $word, from the package $package, which setup.sh does not install" >&2
    fi
    status=1
done <<<"$calls"
exit "$status"
