// Parsing of the score's notation. A malformed token is a mistake in the score, which is
// part of this program, so it stops the generator with the offending token.
#include "tools/music/pattern_text.h"

#include <cctype>
#include <stdexcept>
#include <string>

namespace {

std::vector<std::string_view> tokens(std::string_view line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        if (std::isspace(static_cast<unsigned char>(line[i]))) {
            ++i;
            continue;
        }
        size_t j = i;
        while (j < line.size() && !std::isspace(static_cast<unsigned char>(line[j]))) ++j;
        const std::string_view token = line.substr(i, j - i);
        if (token != "|") out.push_back(token);
        i = j;
    }
    return out;
}

[[noreturn]] void badToken(std::string_view token) {
    throw std::invalid_argument("score: cannot read \"" + std::string(token) + "\"");
}

int pitchClass(char letter) {
    switch (std::tolower(static_cast<unsigned char>(letter))) {
    case 'c': return 0;
    case 'd': return 2;
    case 'e': return 4;
    case 'f': return 5;
    case 'g': return 7;
    case 'a': return 9;
    case 'b': return 11;
    default: return -1;
    }
}

// Reads a root letter and an optional sharp or flat; returns the characters used, 0 if none.
size_t readRoot(std::string_view text, int& pitch) {
    if (text.empty() || pitchClass(text[0]) < 0) return 0;
    pitch = pitchClass(text[0]);
    if (text.size() > 1 && text[1] == '#') {
        ++pitch;
        return 2;
    }
    if (text.size() > 1 && text[1] == 'b') {
        --pitch;
        return 2;
    }
    return 1;
}

int chordTone(std::string_view token, bool minor) {
    const int third = minor ? 3 : 4;
    if (token == "1") return 0;
    if (token == "3") return third;
    if (token == "5") return 7;
    if (token == "7") return 10;
    if (token == "8") return 12;
    if (token == "10") return 12 + third;
    if (token == "12") return 19;
    badToken(token);
}

template <typename valueOf>
std::vector<patternNote> parseNotes(std::string_view line, valueOf value) {
    std::vector<patternNote> notes;
    int row = 0;
    bool holding = false;
    for (std::string_view token : tokens(line)) {
        if (token == "-") {
            if (!holding) badToken(token);
            ++notes.back().length;
        } else if (token == ".") {
            holding = false;
        } else {
            notes.push_back({row, 1, value(token)});
            holding = true;
        }
        ++row;
    }
    return notes;
}

}  // namespace

int noteNumber(std::string_view name) {
    int pitch = 0;
    const size_t used = readRoot(name, pitch);
    if (used == 0 || used + 1 != name.size() || !std::isdigit(static_cast<unsigned char>(name[used])))
        return -1;
    return 12 * (name[used] - '0' + 1) + pitch;
}

int lineRows(std::string_view line) { return int(tokens(line).size()); }

int drumLineRows(std::string_view line) {
    int rows = 0;
    for (char c : line)
        if (!std::isspace(static_cast<unsigned char>(c)) && c != '|') ++rows;
    return rows;
}

std::vector<patternNote> parseMelody(std::string_view line) {
    return parseNotes(line, [](std::string_view token) {
        const int note = noteNumber(token);
        if (note < 0) badToken(token);
        return note;
    });
}

std::vector<patternNote> parseChordLine(std::string_view line, bool minor) {
    return parseNotes(line, [minor](std::string_view token) { return chordTone(token, minor); });
}

std::vector<drumHit> parseDrums(std::string_view line) {
    std::vector<drumHit> hits;
    int row = 0;
    for (char c : line) {
        if (std::isspace(static_cast<unsigned char>(c)) || c == '|') continue;
        switch (c) {
        case 'X': hits.push_back({row, 1.0}); break;
        case 'x': hits.push_back({row, 0.75}); break;
        case 'o': hits.push_back({row, 0.45}); break;
        case '.': break;
        default: badToken(std::string_view(&c, 1));
        }
        ++row;
    }
    return hits;
}

std::vector<chordSpan> parseChords(std::string_view line) {
    std::vector<chordSpan> chords;
    for (std::string_view token : tokens(line)) {
        chordSpan chord{0, false, 4};
        size_t at = readRoot(token, chord.root);
        if (at == 0) badToken(token);
        chord.root = (chord.root + 12) % 12;
        if (at < token.size() && token[at] == 'm') {
            chord.minor = true;
            ++at;
        }
        if (at < token.size()) {
            if (token[at] != ':' || at + 2 != token.size() ||
                !std::isdigit(static_cast<unsigned char>(token[at + 1])))
                badToken(token);
            chord.beats = token[at + 1] - '0';
            if (chord.beats == 0) badToken(token);
        }
        chords.push_back(chord);
    }
    return chords;
}
