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
    // The logo is grabbed whole and cut into rows in memory: every read from the back buffer
    // waits for the driver, which in a browser is another process.
    Cls();
    SetBlend(BLEND_ALPHA);
    DrawPixmap(logoPixmap, 0, 0);
    SetMaskColor(255, 0, 0);
    ImageRef whole = CreateImage(logo.logoWidth, logo.logoHeight);
    GrabImage(whole, 0, 0);
    const PixmapRef pixels = LockImage(whole, 0, true, false);
    for (int32_t r = 0; r < logo.logoHeight; ++r) {
        // Masked only, so the strips are sampled nearest and stay sharp.
        logo.rows.push_back(ImageFromPixmap(CropPixmap(*pixels, 0, r, logo.logoWidth, 1), IMAGE_MASKED));
    }
    UnlockImage(whole, 0);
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
