// The music is scored to land on the picture's events. Those events are found here in the
// intro's own timeline and scroller logic, run frame by frame on the video build's fixed clock,
// and in the logo's cues, and every cue of the tempo map must fall within 20 ms of its event:
// a change to the scroll text or the logo's phases that moves a cue fails here, naming the cue.
#include "app/timeline.h"
#include "stage/cues.h"
#include "stars/star_field.h"
#include "text/scroll_text.h"
#include "text/scroller.h"
#include "tools/music/tempo_map.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>

namespace {

std::string seconds(double ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f s", ms / 1000);
    return text;
}

std::string codeEntry(char code, int occurrence) {
    static const char* const ordinals[] = {"first", "second", "third", "fourth"};
    return std::string("scroll code ") + code + " enters, " + (occurrence <= 4 ? ordinals[occurrence - 1] : "later");
}

// Every event of the picture that music can follow, by name, with its time on the timeline:
// the logo's cues as they stand (its top row leads, its row time being timeCs itself), the
// others at the first frame that shows them.
std::map<std::string, int64_t> pictureEvents() {
    std::map<std::string, int64_t> events{{"the music starts", 0},
                                          {"the logo starts to sway", int64_t(logoSwayStartCs) * 10},
                                          {"the logo starts to fold", int64_t(logoFoldStartCs) * 10}};
    const std::string scrollText = buildScrollText();
    Timeline timeline;
    ScrollerState scroller;
    int32_t starPattern = patternNone;
    std::map<char, int> codesSeen;
    for (;;) {
        advanceTimeline(timeline, false, 0);
        if (!timelineRunning(timeline)) {
            events.emplace("the count ends", timeline.timeMs);
            return events;
        }
        if (advanceScroller(scroller, starPattern, scrollText, timeline.timeCs)) {
            char entered = scrollText[size_t(scroller.scrollIndex + scrollWindow - 1)];
            if (entered >= 'a' && entered <= 'z') {
                events.emplace(codeEntry(entered, ++codesSeen[entered]), timeline.timeMs);
            }
        }
    }
}

TEST(MusicCues, EveryCueOfTheTempoMapFallsOnItsEventInThePicture) {
    const std::map<std::string, int64_t> events = pictureEvents();
    for (const tempoAnchor& anchor : tempoAnchors()) {
        if (anchor.sample >= musicLength) continue;  // past the end: only carries the tempo on
        ASSERT_NE(anchor.cue, nullptr) << "the anchor at sample " << anchor.sample << " names no cue";
        const double musicMs = double(anchor.sample) * 1000 / sampleRate;
        const auto event = events.find(anchor.cue);
        if (event == events.end()) {
            ADD_FAILURE() << "cue '" << anchor.cue << "' (" << seconds(musicMs) << " into the music) never happens in the picture";
            continue;
        }
        EXPECT_LE(std::abs(musicMs - double(event->second)), 20.0)
            << "cue '" << anchor.cue << "': the music puts it at " << seconds(musicMs) << ", the picture at "
            << seconds(double(event->second));
    }
}

}  // namespace
