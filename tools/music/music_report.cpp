// The limits here are the promises the intro makes about its music.
#include "tools/music/music_report.h"

#include "tools/music/audio_checks.h"
#include "tools/music/loudness.h"
#include "tools/music/score.h"
#include "tools/music/tempo_map.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr double cueToleranceMs = 20.0;
constexpr double lastCueSeconds = 229.95;

void require(musicReport& r, bool ok, const std::string& what) {
    if (!ok) r.failures.push_back(what);
}

}  // namespace

musicReport inspectMusic(std::span<const uint8_t> oggBytes) {
    musicReport r;
    const auto facts = readStreamFacts(oggBytes);
    const auto samples = decodeVorbis(oggBytes);
    if (!facts || !samples) {
        r.failures.push_back("the stream does not decode");
        return r;
    }
    r.stream = *facts;
    r.decodedSamples = int64_t(samples->size());
    r.loudnessLufs = integratedLoudness(*samples, sampleRate);
    r.truePeakDb = truePeakDb(*samples);
    r.dcOffset = dcOffset(*samples);
    r.clippedSamples = clippedSamples(*samples);
    r.clicks = findClicks(*samples);
    for (const silentStretch& s : findSilences(*samples, sampleRate, -50.0, 0.5, lastCueSeconds))
        r.silences.push_back(s.startSeconds);
    const std::vector<double> onsets = findOnsets(*samples, sampleRate);
    for (int cue : cueRows())
        r.cueOnsetErrorsMs.push_back(
            1000.0 * nearestOnsetDistance(onsets, double(rowSample(cue)) / sampleRate));

    const oggStreamFacts& f = r.stream;
    require(r, f.channels == 1 && f.rate == sampleRate, "not mono at 44100 Hz");
    require(r, f.bitrateNominal == 96000 && f.bitrateUpper == 0 && f.bitrateLower == 0,
            "bitrates are not nominal 96000 with the bounds unset");
    require(r, f.shortBlock == 256 && f.longBlock == 2048, "block sizes are not 256 and 2048");
    require(r, f.userComments == 0, "the comment header carries user comments");
    require(r, f.logicalStreams == 1, "not exactly one logical stream");
    require(r, f.lastGranule == musicLength && f.lastPageEndsStream,
            "the last page does not end the stream at the exact length");
    require(r, r.decodedSamples == musicLength, "the decoded length is wrong");
    require(r, r.loudnessLufs >= -16.0 && r.loudnessLufs <= -13.0, "loudness outside -16 to -13 LUFS");
    require(r, r.truePeakDb <= -1.0, "true peak above -1 dBTP");
    require(r, r.clippedSamples == 0, "clipped samples");
    require(r, std::abs(r.dcOffset) < 0.001, "DC offset");
    require(r, r.clicks.empty(), "clicks");
    require(r, r.silences.empty(), "silence before the end");
    for (double e : r.cueOnsetErrorsMs) require(r, e <= cueToleranceMs, "a cue without an onset");
    return r;
}

void printReport(const musicReport& r) {
    const oggStreamFacts& f = r.stream;
    std::printf("stream: %d channel(s), %ld Hz, bitrate nominal %ld upper %ld lower %ld, blocks %d/%d\n",
                f.channels, f.rate, f.bitrateNominal, f.bitrateUpper, f.bitrateLower, f.shortBlock,
                f.longBlock);
    std::printf("        vendor \"%s\", %d user comment(s), %d page(s), %d logical stream(s)\n",
                f.vendor.c_str(), f.userComments, f.pages, f.logicalStreams);
    std::printf("length: last granule %lld%s, decoded %lld samples\n", (long long)f.lastGranule,
                f.lastPageEndsStream ? " (end of stream)" : "", (long long)r.decodedSamples);
    std::printf("level:  %.2f LUFS integrated, true peak %.2f dBTP, DC %.6f, %ld clipped\n",
                r.loudnessLufs, r.truePeakDb, r.dcOffset, r.clippedSamples);
    std::printf("flaws:  %zu click(s)", r.clicks.size());
    for (size_t i = 0; i < r.clicks.size() && i < 5; ++i) std::printf(" %.4fs", double(r.clicks[i]) / sampleRate);
    std::printf(", %zu silence(s)", r.silences.size());
    for (double s : r.silences) std::printf(" %.2fs", s);
    std::printf("\ncues:  ");
    for (double e : r.cueOnsetErrorsMs) std::printf(" %.1f", e);
    std::printf(" ms to the nearest onset\n");
    for (const std::string& failure : r.failures) std::printf("FAILED: %s\n", failure.c_str());
    if (r.failures.empty()) std::printf("all checks pass\n");
}
