// Runs the music's checks on an Ogg Vorbis file and prints what they find:
// check_music <file.ogg>. Exits non-zero when a check fails.
#include "tools/music/music_report.h"

#include <cstdio>
#include <fstream>
#include <iterator>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: check_music <file.ogg>\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "check_music: cannot read %s\n", argv[1]);
        return 2;
    }
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const musicReport report = inspectMusic(bytes);
    printReport(report);
    return report.failures.empty() ? 0 : 1;
}
