// Music through Web Audio. The browser decodes the Ogg Vorbis bytes itself (decodeAudioData)
// while the start screen waits, in the page's offline context, which needs no sound output;
// the audio context that plays the music is made by the page when the viewer acts. Its clock
// is the audio output's, read where the sound leaves for the speakers, so the picture keeps
// to what is heard. Without a decoding context (?frame=N) or when the browser cannot decode
// the music, the intro runs silent on the page's own clock.
//
// The whole music takes the browser a second or more to decode, so its opening (the stream's
// first pages, about a tenth of it) is decoded first and on its own: a viewer who acts at once
// hears the opening, and the whole music takes over at the same sample as soon as it is ready.
// Both decode the same packets the same way, so the switch is not heard.
#include "platform/sound.h"
#include "platform/sound_mixer.h"
#include "platform/web/page.h"

#include "platform/blobs.h"

#include <emscripten/emscripten.h>

namespace {

// The length of the first whole Ogg pages that reach at least `least` bytes, or of all of
// them. A page is its 27-byte header, a table of segment lengths, and the segments.
size_t oggPagesReaching(std::span<const uint8_t> bytes, size_t least) {
    size_t end = 0;
    while (end < least && end + 27 <= bytes.size()) {
        size_t segments = bytes[end + 26];
        size_t length = 27 + segments;
        if (end + length > bytes.size()) break;
        for (size_t i = 0; i < segments; ++i) length += bytes[end + 27 + i];
        if (end + length > bytes.size()) break;
        end += length;
    }
    return end;
}

EM_JS(void, decodeMusic, (const uint8_t* bytes, uint32_t size, uint32_t openingSize), {
    var music = {buffer : null, opening : null, settled : false, sources : [], source : null, ended : false};
    Module.tivrelMusic = music;
    var context = Module.musicDecoder;
    // A second run on the same page takes the first run's music as it was decoded.
    music.buffer = Module.decodedMusic || null;
    if (!context || music.buffer) {
        music.settled = true;
        return;
    }
    context.decodeAudioData(HEAPU8.slice(bytes, bytes + openingSize).buffer)
        .then(function(buffer) {
            music.opening = buffer;
            music.settled = true;
        }, function() {});
    context.decodeAudioData(HEAPU8.slice(bytes, bytes + size).buffer)
        .then(function(buffer) {
            music.buffer = buffer;
            if (music.playing) music.playing(buffer);
        }, function() { err("Tivrel: the browser cannot decode the music: the intro runs without sound"); })
        .finally(function() { music.settled = true; });
});

}  // namespace

SoundRef LoadSound(const std::string& url, int flags) {
    std::vector<uint8_t> fileBytes;
    std::span<const uint8_t> bytes;
    if (!OpenUrl(url, fileBytes, bytes)) return nullptr;
    decodeMusic(bytes.data(), uint32_t(bytes.size()), uint32_t(oggPagesReaching(bytes, bytes.size() / 10)));
    auto sound = std::make_shared<Sound>();
    sound->loop = (flags & SOUND_LOOP) != 0;
    return sound;
}

// The music waits for the viewer: the frame loop starts it after the start screen.
VoiceRef PlaySound(const SoundRef& sound) { return std::make_shared<Voice>(sound); }

EM_JS(bool, musicSettled, (), { return Module.tivrelMusic.settled; });

EM_JS(void, startMusic, (), {
    var music = Module.tivrelMusic;
    var context = Module.audioContext;
    music.clock = {lastMs : 0, lastNow : performance.now()};
    var buffer = music.buffer || music.opening;
    if (!buffer) return;
    // A buffer from `offset` seconds into the music, heard from the context's time `when`.
    function play(buffer, when, offset) {
        var source = context.createBufferSource();
        source.buffer = buffer;
        source.connect(context.destination);
        source.onended = function() {
            if (music.source !== source) return;
            music.ended = true;
            if (!music.stopped && Module.onMusicEnded) Module.onMusicEnded();
        };
        source.start(when, offset);
        music.sources.push(source);
        music.source = source;
    }
    // A context still suspended starts the music with its clock when the page resumes it.
    // The browser test starts near the end (startAtMs), where the intro's end can be seen
    // without waiting for the whole of it.
    var startAt = (Module.startAtMs || 0) / 1000;
    music.startTime = context.currentTime - startAt;
    play(buffer, context.currentTime, startAt);
    if (music.buffer) return;
    // The whole music takes over from the opening a little ahead of the playing position, so
    // that both are scheduled before that moment comes.
    var opening = music.source;
    music.playing = function(whole) {
        var when = Math.max(context.currentTime, music.startTime) + 0.1;
        opening.stop(when);
        play(whole, when, when - music.startTime);
    };
});

EM_JS(void, stopMusic, (), {
    var music = Module.tivrelMusic;
    if (!music) return;
    music.playing = null;
    music.stopped = true;
    music.sources.forEach(function(source) { source.stop(); });
});

EM_JS(double, musicPositionMs, (), {
    var music = Module.tivrelMusic;
    var clock = music.clock;
    var now = performance.now();
    var ms;
    var context = Module.audioContext;
    if (music.source && context.state == "running") {
        var stamp = context.getOutputTimestamp();
        var heard = stamp.performanceTime > 0 ? stamp.contextTime + (now - stamp.performanceTime) / 1000
                                               : context.currentTime;
        ms = (heard - music.startTime) * 1000;
    } else {
        ms = clock.lastMs + (now - clock.lastNow);
    }
    // Never backwards: the timeline adds up the clock's steps.
    ms = Math.max(ms, clock.lastMs);
    clock.lastMs = ms;
    clock.lastNow = now;
    return ms;
});
