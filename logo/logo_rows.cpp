#include "logo/logo_rows.h"

#include "assets/assets.h"
#include "logo/logo_geometry.h"

#include <string>

LogoRows buildLogoRows() {
    LogoRows logo;
    PixmapRef logoPixmap = loadImageAsset(introAsset::logo);
    logo.logoWidth = PixmapWidth(logoPixmap);
    logo.logoHeight = PixmapHeight(logoPixmap);

    // Round trip through the back buffer: a masked grab is what turns the red key transparent.
    Cls();
    SetBlend(BLEND_ALPHA);
    DrawPixmap(logoPixmap, 0, 0);
    logo.rows.resize(logo.logoHeight);
    SetMaskColor(255, 0, 0);
    for (int32_t r = 0; r < logo.logoHeight; ++r) {
        logo.rows[r] = CreateImage(logo.logoWidth, 1);
        GrabImage(logo.rows[r], 0, r, 0);
        PixmapRef strip = LockImage(logo.rows[r], 0, true, true);
        UnlockImage(logo.rows[r], 0);
        // Masked only, so the strips are sampled nearest and stay sharp.
        logo.rows[r] = ImageFromPixmap(strip, IMAGE_MASKED);
    }
    Cls();
    return logo;
}

void drawLogoRows(const LogoRows& logo, int32_t timeCs) {
    for (int32_t r = 0; r < logo.logoHeight; ++r) {
        LogoStrip strip = logoStrip(timeCs, r, logo.logoWidth, logo.logoHeight);
        int32_t step = strip.y1 > strip.y0 ? 1 : -1;
        for (int32_t y = strip.y0; y != strip.y1; y += step) DrawImage(logo.rows[r], strip.x, float(y), 0);
    }
}
