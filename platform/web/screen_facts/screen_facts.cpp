// Prints what the page must know of the intro's picture as CSS custom properties, for the
// build to write into the page: the picture's size, and the bottom of the credits with the
// height of their letters, under which the page offers to play again. Taken from the intro's
// own headers, so that the page cannot drift from them.
#include "platform/builtin_font.h"
#include "stage/screen.h"
#include "text/countdown.h"

#include <algorithm>
#include <cstdio>

int main() {
    float creditsBottom = 0;
    for (const CreditLine& line : credits) creditsBottom = std::max(creditsBottom, line.y + builtinFontHeight);
    std::printf("--intro-width: %d; --intro-height: %d; --credits-bottom: %g; --credits-letter: %d;\n",
                int(screenWidth), int(screenHeight), creditsBottom, builtinFontHeight);
}
