// Music through Web Audio. The browser decodes the Ogg Vorbis bytes itself (decodeAudioData)
// while the start screen waits, and the music starts on the viewer's action. Its clock is
// the audio output's, read where the sound leaves for the speakers, so the picture keeps to
// what is heard. Without an audio context (?frame=N) or when the browser cannot decode the
// music, the intro runs silent on the page's own clock.
#include "platform/sound.h"
#include "platform/sound_mixer.h"
#include "platform/web/page.h"

#include "platform/blobs.h"

#include <emscripten/emscripten.h>

namespace {

EM_JS(void, decodeMusic, (const uint8_t* bytes, uint32_t size), {
    var music = {buffer : null, settled : false, source : null, ended : false};
    Module.tivrelMusic = music;
    var context = Module.audioContext;
    // A second run on the same page takes the first run's music as it was decoded.
    music.buffer = Module.decodedMusic || null;
    if (!context || music.buffer) {
        music.settled = true;
        return;
    }
    context.decodeAudioData(HEAPU8.slice(bytes, bytes + size).buffer)
        .then(function(buffer) { music.buffer = buffer; },
              function() { err("Tivrel: the browser cannot decode the music: the intro runs without sound"); })
        .finally(function() { music.settled = true; });
});

}  // namespace

SoundRef LoadSound(const std::string& url, int flags) {
    std::vector<uint8_t> fileBytes;
    std::span<const uint8_t> bytes;
    if (!OpenUrl(url, fileBytes, bytes)) return nullptr;
    decodeMusic(bytes.data(), uint32_t(bytes.size()));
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
    if (!music.buffer) return;
    var source = context.createBufferSource();
    source.buffer = music.buffer;
    source.connect(context.destination);
    source.onended = function() { music.ended = true; };
    // A context still suspended starts the music with its clock when the page resumes it.
    music.startTime = context.currentTime;
    source.start(music.startTime);
    music.source = source;
});

EM_JS(void, stopMusic, (), {
    var music = Module.tivrelMusic;
    if (music && music.source) music.source.stop();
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
