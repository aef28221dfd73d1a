// Music playback: the embedded music decodes whole, split decodes match a plain serial decode
// by libvorbisfile's own file reader, damaged or cut streams are refused, the mixer's output
// block by block, and playback on SDL's silent and disk drivers, each in a child process of
// its own so that the audio device of one case never leaks into another.
#include "assets/assets.h"
#include "platform/sound.h"
#include "platform/sound_mixer.h"
#include "tests/unit/ogg_pages.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <thread>

namespace {

// Joins the pages into one contiguous stream. The damage cases below take the page list from
// musicStartPages instead, so that they can drop or alter a page before joining.
std::vector<uint8_t> musicStart(int64_t frames) { return joinedPages(musicStartPages(frames)); }

std::string writeTempFile(const std::string& name, std::span<const uint8_t> bytes) {
    const std::string path = testing::TempDir() + name;
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file is complete before the path is returned. A file left under the same name is
    // overwritten.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path;
}

// libvorbisfile's own stdio reader from the first sample to the last, with no seeking.
std::vector<int16_t> plainDecode(std::span<const uint8_t> bytes) {
    const std::string path = writeTempFile("sound_test_plain.ogg", bytes);
    OggVorbis_File file;
    std::vector<int16_t> samples;
    // ADD_FAILURE records the failure without leaving the function, so the empty result is
    // returned by hand. The caller's check on the number of samples then stops its test.
    if (ov_fopen(path.c_str(), &file) != 0) {
        ADD_FAILURE() << "libvorbisfile cannot open the fixture";
        return samples;
    }
    char buffer[8192];
    int section = 0;
    // ov_read returns the bytes it delivered, 0 at the end and a negative value for a gap in the
    // data. The arguments ask for signed 16-bit samples in the machine's own byte order, which is
    // what lets the buffer be read as int16_t below.
    for (long got; (got = ov_read(&file, buffer, sizeof buffer, std::endian::native == std::endian::big, 2, 1, &section)) != 0;) {
        if (got < 0) continue;
        const auto* first = reinterpret_cast<const int16_t*>(buffer);
        // The count is in bytes and each sample takes two, so a full buffer of 8192 bytes yields
        // 4096 samples.
        samples.insert(samples.end(), first, first + got / 2);
    }
    // Also closes the file that ov_fopen opened.
    ov_clear(&file);
    return samples;
}

// The expected 10207232 samples are about 231.5 seconds at 44100 Hz. The second decode asks for
// three threads and must give the same samples as LoadSound, so a seam between parts that loses,
// repeats or alters a sample fails here.
TEST(EmbeddedMusic, DecodesToMonoAt44100HzWholeAndAlikeForAnySplit) {
    registerAssets();
    const SoundRef music = LoadSound(assetUrl(introAsset::music), 0);
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->samples.size(), 10207232u);
    EXPECT_EQ(music->rate, 44100);
    EXPECT_EQ(music->channels, 1);
    EXPECT_FALSE(music->loop);
    const SoundRef threeWays = DecodeVorbis(embeddedMusic(), 3);
    ASSERT_NE(threeWays, nullptr);
    EXPECT_TRUE(threeWays->samples == music->samples);
}

struct splitCase {
    int64_t frames;  // at least this many samples in the stream
    int threads;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// splitCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const splitCase& c, std::ostream* out) {
    *out << c.frames << " samples or more, " << c.threads << " threads";
}

class SplitDecode : public testing::TestWithParam<splitCase> {};

// The stream of about 0.4 s is too short to split; the one of about 7 s is split in up to four.
INSTANTIATE_TEST_SUITE_P(Sound, SplitDecode,
                         testing::Values(splitCase{1, 1}, splitCase{1, 3}, splitCase{300000, 1},
                                         splitCase{300000, 2}, splitCase{300000, 3}, splitCase{300000, 64}));

TEST_P(SplitDecode, MatchesAPlainSerialDecode) {
    const std::vector<uint8_t> bytes = musicStart(GetParam().frames);
    const std::vector<int16_t> expected = plainDecode(bytes);
    // Guards the comparison against an empty or short reference: if plainDecode failed, its result
    // has no samples and even the case asking for 1 stops here.
    ASSERT_GE(int64_t(expected.size()), GetParam().frames);
    const SoundRef sound = DecodeVorbis(bytes, GetParam().threads);
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->rate, 44100);
    EXPECT_EQ(sound->channels, 1);
    // The lengths are compared first because the comparison of the contents below reports no more
    // than true or false.
    ASSERT_EQ(sound->samples.size(), expected.size());
    EXPECT_TRUE(sound->samples == expected);
}

// Each stream comes from a plain function pointer, to which a lambda without captures converts.
// The bytes are thus built when a case runs, not while the table is initialised.
struct refusedCase {
    const char* name;
    std::vector<uint8_t> (*bytes)();
};


const refusedCase refusedCases[] = {
    {"empty", [] { return std::vector<uint8_t>(); }},
    {"noise",
     [] {
         // The fixed seed makes the noise the same on every run, since the standard defines the
         // output of mt19937 exactly. The cast keeps the low eight bits of each number.
         std::mt19937 noise(4660);
         std::vector<uint8_t> bytes(4096);
         for (auto& byte : bytes) byte = uint8_t(noise());
         return bytes;
     }},
    {"a lone end page with nothing in it",
     [] {
         // The Ogg capture pattern, then version 0 and the header flag 4, which marks the last
         // page of a stream. Resizing to 27 bytes, the length of the fixed header, fills the rest
         // with zeros, so the page announces no segments and has no body.
         oggPageBytes page = {'O', 'g', 'g', 'S', 0, 4};
         page.resize(27);
         sealPage(page);
         return page;
     }},
    {"cut one byte short", [] {
         std::vector<uint8_t> bytes = musicStart(300000);
         bytes.pop_back();
         return bytes;
     }},
    {"cut at a page boundary", [] {
         // Every page that remains is whole, so the damage shows only in the stream stopping
         // before its end.
         std::vector<oggPageBytes> pages = musicStartPages(300000);
         pages.pop_back();
         return joinedPages(pages);
     }},
    {"a middle page lost", [] {
         // Both neighbours of the lost page are intact and the stream still has its beginning and
         // end; what gives it away is the gap between them.
         std::vector<oggPageBytes> pages = musicStartPages(300000);
         pages.erase(pages.begin() + std::ptrdiff_t(pages.size() / 2));
         return joinedPages(pages);
     }},
    {"a middle page damaged", [] {
         // Flips a single bit halfway through the page and leaves every length as it was. The page
         // is not sealed again, so its contents no longer agree with the checksum that an Ogg page
         // carries.
         std::vector<oggPageBytes> pages = musicStartPages(300000);
         oggPageBytes& middle = pages[pages.size() / 2];
         middle[middle.size() / 2] ^= 0x10;
         return joinedPages(pages);
     }},
};

void PrintTo(const refusedCase& c, std::ostream* out) {
    *out << c.name;
}

class RefusedStream : public testing::TestWithParam<refusedCase> {};

INSTANTIATE_TEST_SUITE_P(Sound, RefusedStream, testing::ValuesIn(refusedCases),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in a
                             // parameter name, so "cut one byte short" becomes
                             // "cut_one_byte_short". The names must still differ from one another
                             // after this replacement.
                             std::string name = info.param.name;
                             std::ranges::replace_if(name, [](char c) { return !std::isalnum(c); }, '_');
                             return name;
                         });

TEST_P(RefusedStream, DecodesToNothing) {
    // The vector cannot be passed on directly: pop_back keeps its allocation, so in the case cut
    // one byte short the removed byte would still lie in readable memory behind the end.
    const std::vector<uint8_t> stored = GetParam().bytes();
    // Held in a buffer of exactly its size, so a read past the end shows under the sanitizer.
    const auto bytes = std::make_unique<uint8_t[]>(stored.size());
    std::ranges::copy(stored, bytes.get());
    // Refusal must not depend on the requested thread count, so each stream goes through once with
    // a single thread and once with a request to split.
    for (int threads : {1, 3}) {
        EXPECT_EQ(DecodeVorbis({bytes.get(), stored.size()}, threads), nullptr) << threads << " threads";
    }
}

TEST(LoadSound, OpensFilesAndBlobsAndSetsTheLoopFlag) {
    const std::string stream = writeTempFile("sound_test_stream.ogg", musicStart(1));
    const std::string text = writeTempFile("sound_test_text.ogg", std::vector<uint8_t>{'n', 'o', 't', 'e'});
    const struct {
        std::string url;
        int flags;
        bool loads;
        bool loop;
    } cases[] = {
        {stream, 0, true, false},
        {stream, SOUND_LOOP, true, true},
        {text, 0, false, false},
        {testing::TempDir() + "sound_test_missing.ogg", 0, false, false},
        {"incbin::no_such_blob.ogg", 0, false, false},
    };
    // The same stream is loaded with and without SOUND_LOOP, so the flag alone decides the loop
    // field. Text that is not Vorbis, a missing file and an unknown blob name must all give null,
    // and for those there is no loop field to look at.
    for (const auto& c : cases) {
        const SoundRef sound = LoadSound(c.url, c.flags);
        ASSERT_EQ(sound != nullptr, c.loads) << c.url;
        if (sound) {
            EXPECT_EQ(sound->loop, c.loop) << c.url << " flags " << c.flags;
        }
    }
}

// Builds a sound directly from interleaved samples without checking anything, which lets the
// PlaySound test make ones with no channels or a rate of zero.
SoundRef makeSound(std::vector<int16_t> samples, int channels, int rate, bool loop = false) {
    auto sound = std::make_shared<Sound>();
    sound->samples = std::move(samples);
    sound->channels = channels;
    sound->rate = rate;
    sound->loop = loop;
    return sound;
}

// The output starts out filled with 12345, so a sample that MixVoices fails to write, silence
// included, shows up in the comparison. The voices are passed by reference because finished ones
// are removed from the caller's list.
std::vector<int16_t> mix(std::vector<VoiceRef>& voices, size_t frames, int outputRate = 44100) {
    std::vector<int16_t> out(frames * mixerChannels, 12345);
    MixVoices(voices, out, outputRate);
    return out;
}

TEST(Mixer, MonoFeedsBothChannelsUnchangedThenFallsSilent) {
    auto voice = std::make_shared<Voice>(makeSound({100, -200, 32767, -32768}, 1, 44100));
    std::vector<VoiceRef> voices = {voice};
    // Both extremes of the 16-bit range must pass through unscaled. The two frames after the
    // fourth sample must be written as zeros, and the voice leaves the list in this same block.
    EXPECT_EQ(mix(voices, 6), (std::vector<int16_t>{100, 100, -200, -200, 32767, 32767, -32768, -32768, 0, 0, 0, 0}));
    EXPECT_TRUE(voice->finished);
    EXPECT_TRUE(voices.empty());
}

TEST(Mixer, StereoKeepsItsSidesAndVoicesAddUpToTheClippingPoint) {
    auto stereo = std::make_shared<Voice>(makeSound({1000, -1000, 30000, -30000, -30000, 5}, 2, 44100));
    auto mono = std::make_shared<Voice>(makeSound({10, 30000, -30000}, 1, 44100));
    std::vector<VoiceRef> voices = {stereo, mono};
    // The left side adds 1000 + 10, then 30000 + 30000, which is held at 32767, then -30000 -
    // 30000, held at -32768. On the right, -30000 + 30000 gives 0 and 5 - 30000 gives -29995.
    EXPECT_EQ(mix(voices, 3), (std::vector<int16_t>{1010, -990, 32767, 0, -32768, -29995}));
}

TEST(Mixer, LoopingSoundStartsOverAndNeverFinishes) {
    auto voice = std::make_shared<Voice>(makeSound({1, 2, 3}, 1, 44100, true));
    std::vector<VoiceRef> voices = {voice};
    EXPECT_EQ(mix(voices, 4), (std::vector<int16_t>{1, 1, 2, 2, 3, 3, 1, 1}));
    // The position carries over between blocks: the first block wrapped round and ended on sample
    // 1, so this one goes on with 2.
    EXPECT_EQ(mix(voices, 3), (std::vector<int16_t>{2, 2, 3, 3, 1, 1}));
    EXPECT_FALSE(voice->finished);
    EXPECT_EQ(voices.size(), 1u);
}

// A sound of n samples in blocks of 256 finishes in the block that plays its last sample.
TEST(Mixer, FinishesInTheBlockThatPlaysTheLastSample) {
    const struct {
        size_t frames;
        int blocks;
    } cases[] = {{1, 1}, {255, 1}, {256, 1}, {257, 2}, {1023, 4}, {1024, 4}, {1025, 5}};
    for (const auto& c : cases) {
        auto voice = std::make_shared<Voice>(makeSound(std::vector<int16_t>(c.frames, 7), 1, 44100));
        std::vector<VoiceRef> voices = {voice};
        // Plays all blocks but the last, so the voice must still be unfinished afterwards. For a
        // sound that fits in one block nothing is mixed here.
        for (int block = 1; block < c.blocks; ++block) mix(voices, 256);
        EXPECT_FALSE(voice->finished) << c.frames << " samples";
        const std::vector<int16_t> last = mix(voices, 256);
        EXPECT_TRUE(voice->finished) << c.frames << " samples";
        // For 1025 samples in 5 blocks this is 1025 - 256 * 4 = 1. Each frame has two output
        // samples, so index 2 * playedInLast - 1 is the right side of the last frame played.
        const size_t playedInLast = c.frames - 256 * size_t(c.blocks - 1);
        EXPECT_EQ(last[2 * playedInLast - 1], 7) << c.frames << " samples";
        // When the sound fills the block exactly there is no frame after it, and the index below
        // would lie past the end of the output.
        if (playedInLast < 256) {
            EXPECT_EQ(last[2 * playedInLast], 0) << c.frames << " samples";
        }
    }
}

TEST(Mixer, OtherRatesAreSteppedWithLinearInterpolation) {
    auto slow = std::make_shared<Voice>(makeSound({0, 100, 200}, 1, 22050));
    std::vector<VoiceRef> voices = {slow};
    // At 22050 Hz each output frame advances half a sample: positions 0, 0.5, 1, 1.5 and 2 give 0,
    // 50, 100, 150 and 200. Position 2.5 has no next sample to blend with and holds 200; position
    // 3 is past the end.
    EXPECT_EQ(mix(voices, 7), (std::vector<int16_t>{0, 0, 50, 50, 100, 100, 150, 150, 200, 200, 200, 200, 0, 0}));
    EXPECT_TRUE(slow->finished);

    auto fast = std::make_shared<Voice>(makeSound({0, 10, 20, 30, 40}, 1, 88200));
    voices = {fast};
    // At 88200 Hz each output frame advances two samples, so 0, 20 and 40 are played and the
    // fourth frame is silent.
    EXPECT_EQ(mix(voices, 4), (std::vector<int16_t>{0, 0, 20, 20, 40, 40, 0, 0}));
    EXPECT_TRUE(fast->finished);
}

TEST(PlaySound, NothingToPlayGivesAFinishedVoice) {
    // Besides null and an empty sound, these are one sample for two channels, which is less than a
    // whole frame, then no channels, then a rate of zero. The caller gets a finished voice, not
    // null, in each case.
    const SoundRef nothing[] = {nullptr, makeSound({}, 1, 44100), makeSound({5}, 2, 44100), makeSound({5}, 0, 44100),
                                makeSound({5}, 1, 0)};
    for (const SoundRef& sound : nothing) {
        const VoiceRef voice = PlaySound(sound);
        ASSERT_NE(voice, nullptr);
        EXPECT_TRUE(voice->finished);
    }
}

struct outputCase {
    const char* driver;
    bool audioStartedBefore;
};

void PrintTo(const outputCase& c, std::ostream* out) {
    *out << "driver " << c.driver << (c.audioStartedBefore ? ", audio started before" : "");
}

class PlaySoundOn : public testing::TestWithParam<outputCase> {};

// The unknown driver name must end up on the dummy driver too, both when PlaySound is the first to
// start audio and when an earlier SDL_Init has already been tried.
INSTANTIATE_TEST_SUITE_P(Sound, PlaySoundOn,
                         testing::Values(outputCase{"dummy", false}, outputCase{"dummy", true},
                                         outputCase{"no-such-driver", false}, outputCase{"no-such-driver", true}));

// Exit code 0 when the voice was playing as PlaySound returned, kept playing after the caller
// dropped it, and was let go by the output once its half second had played, all on the dummy
// driver; the wait for the end is bounded only to keep a broken output from hanging the suite.
[[noreturn]] void playHalfASecond(const outputCase& c) {
    // SDL reads this variable when audio starts, so it must be set before SDL_Init and PlaySound.
    // The result of SDL_Init is not looked at, because with the unknown driver it is expected to
    // fail.
    setenv("SDL_AUDIODRIVER", c.driver, 1);
    if (c.audioStartedBefore) SDL_Init(SDL_INIT_AUDIO);
    VoiceRef voice = PlaySound(makeSound(std::vector<int16_t>(22050, 1000), 1, 44100));
    const bool playing = voice && !voice->finished;
    // A weak pointer does not keep the voice alive. Once the caller's own reference is reset, it
    // expires exactly when the last other owner lets go, which is how the end of playback is
    // noticed.
    const std::weak_ptr<Voice> watched = voice;
    voice.reset();
    const bool keptPlaying = !watched.expired();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!watched.expired() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    const bool onDummy = driver != nullptr && std::string(driver) == "dummy";
    std::fprintf(stderr, "playing %d, kept playing %d, let go %d, on dummy %d\n", playing, keptPlaying,
                 watched.expired(), onDummy);
    // Leaves at once without running static destructors or exit handlers, so nothing in shutdown
    // can change the exit code that the parent checks.
    std::_Exit(playing && keptPlaying && watched.expired() && onDummy ? 0 : 1);
}

TEST_P(PlaySoundOn, PlaysToTheEndOnTheSilentDriver) {
    // In this style the child runs the test binary afresh instead of continuing from a fork, so it
    // inherits no threads or audio state. The empty pattern accepts whatever the child prints.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(playHalfASecond(GetParam()), testing::ExitedWithCode(0), "");
}

// SDL's disk driver writes what the device plays to a file: silence while the device starts,
// then the mono sound in both channels sample for sample, then silence again.
[[noreturn]] void playToFile(const std::string& path) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
    std::vector<int16_t> ramp(3000);
    // Runs from -16000 to 16989, inside the 16-bit range, and steps over zero from -6 to 5. The
    // search for the start of the sound depends on the first sample not being zero.
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = int16_t(int(i) * 11 - 16000);  // never 0
    const VoiceRef voice = PlaySound(makeSound(ramp, 1, 44100));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!voice->finished && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    SDL_Quit();  // closes the device and its file
    std::ifstream file(path, std::ios::binary);
    const std::vector<char> raw((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<int16_t> written(raw.size() / 2);
    std::memcpy(written.data(), raw.data(), written.size() * 2);
    // If all that was written is silence, start equals the size of the output and the length check
    // below fails.
    const size_t start = size_t(std::ranges::find_if(written, [](int16_t s) { return s != 0; }) - written.begin());
    // An even start means the sound begins on a left sample. The length check keeps the comparison
    // inside the buffer, since the loop does not run unless it held.
    bool same = start % 2 == 0 && written.size() >= start + 2 * ramp.size();
    for (size_t i = 0; same && i < ramp.size(); ++i) {
        same = written[start + 2 * i] == ramp[i] && written[start + 2 * i + 1] == ramp[i];
    }
    // The test of same comes first because otherwise the starting iterator could lie past the end.
    // A file that stops right after the sound counts as silent.
    const bool silentAfter = same && std::all_of(written.begin() + std::ptrdiff_t(start + 2 * ramp.size()), written.end(),
                                                 [](int16_t s) { return s == 0; });
    std::fprintf(stderr, "finished %d, %zu samples written, sound from %zu, unchanged %d, silent after %d\n",
                 bool(voice->finished), written.size(), start, same, silentAfter);
    std::_Exit(voice->finished && same && silentAfter ? 0 : 1);
}

TEST(PlaySound, ReachesTheDeviceUnchangedInBothChannels) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(playToFile(testing::TempDir() + "sound_test_output.raw"), testing::ExitedWithCode(0), "");
}

}  // namespace
