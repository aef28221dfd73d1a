// The scroll text: the intro's script, whose lower-case letters are control codes that
// switch the scroller's layout and the star field's spawn pattern as they enter the window.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

std::string buildScrollText();

// Applies the code that has just entered the scroller's window; any other character changes
// nothing.
void applyControlCode(std::string_view code, int32_t& scrollMode, int32_t& starPattern);
