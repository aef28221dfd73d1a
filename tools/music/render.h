// Plays the score through the instruments, drums and effects into one mono buffer, before
// the master chain.
#pragma once

#include "tools/music/score.h"

#include <cstdint>
#include <vector>

std::vector<float> renderScore(const std::vector<noteEvent>& events, int64_t length);
