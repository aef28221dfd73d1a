// The timeline's fixed moments: its end, and the phases of the logo's sway and fold. The
// layers read them here, and the music is scored to land on them: the cue test in
// tools/music/tests checks every cue of its tempo map against these and the scroll text.
#pragma once

#include <cstdint>

// The length of the timeline, 0x38240 ms, whatever the music lasts.
constexpr int64_t timelineMs = 229952;
// The count ends when this many milliseconds or fewer remain, and then shows this value.
constexpr int32_t endedRemainingMs = 3;

// The logo's phases, in hundredths of a second of a row's time (timeCs plus the row index, so
// the top row leads): the sway fades in, the rows fold onto the drum, and both die away
// together into the final rest.
constexpr int32_t logoSwayStartCs = 850;
constexpr int32_t logoSwayFullCs = 1050;
constexpr int32_t logoFoldStartCs = 6300;
constexpr int32_t logoFoldFullCs = 6600;
constexpr int32_t logoUnfoldStartCs = 22900;
constexpr int32_t logoRestCs = 23000;
