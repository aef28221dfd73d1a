// Where quads land: the handle, the scale and the sign of the rotation, read from the back
// buffer as the box of lit pixels and their number.
#include "graphics_test_pixels.h"

#include "platform/degrees.h"

#include <cmath>
#include <functional>

namespace {

struct litArea {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;  // inclusive
    int count = 0;
    bool operator==(const litArea&) const = default;
};

std::ostream& operator<<(std::ostream& out, const litArea& area) {
    return out << "x " << area.left << ".." << area.right << ", y " << area.top << ".." << area.bottom << ", "
               << area.count << " pixels";
}

// The lit pixels in a 200 x 200 window around (0, 0) + offset.
litArea lit(int originX, int originY) {
    PixmapRef region = GrabPixmap(originX, originY, 200, 200);
    litArea area;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 200; ++x) {
            if (pixelAt(region, x, y) == rgb{0, 0, 0}) continue;
            area.left = std::min(area.left, originX + x);
            area.right = std::max(area.right, originX + x);
            area.top = std::min(area.top, originY + y);
            area.bottom = std::max(area.bottom, originY + y);
            ++area.count;
        }
    }
    return area;
}

struct placement {
    const char* what;
    float scaleX, scaleY, rotation;
    litArea expected;
};

using TransformTest = GraphicsTest;

}  // namespace

TEST_F(TransformTest, RectangleTurnsAboutItsTopLeftCorner) {
    // DrawRect(100, 50, 4, 3): a corner (px, py) goes to
    // (100 + c*sx*px - s*sy*py, 50 + s*sx*px + c*sy*py).
    const placement cases[] = {
        {"plain", 1, 1, 0, {100, 50, 103, 52, 12}},
        {"scaled", 2, 3, 0, {100, 50, 107, 58, 72}},
        {"mirrored in x", -1, 1, 0, {96, 50, 99, 52, 12}},
        {"mirrored in y", 1, -2, 0, {100, 44, 103, 49, 24}},
        // Clockwise on screen: the rectangle's x axis turns to point down.
        {"quarter turn", 1, 1, 90, {97, 50, 99, 53, 12}},
        {"quarter turn back", 1, 1, -90, {100, 46, 102, 49, 12}},
        {"half turn", 1, 1, 180, {96, 47, 99, 49, 12}},
        // Scale acts along the rectangle's own axes, before the turn.
        {"scaled then turned", 2, 1, 90, {97, 50, 99, 57, 24}},
    };
    for (const placement& c : cases) {
        Cls();
        SetScale(c.scaleX, c.scaleY);
        SetRotation(c.rotation);
        DrawRect(100, 50, 4, 3);
        EXPECT_EQ(lit(0, 0), c.expected) << c.what;
    }
}

TEST_F(TransformTest, ImageHandleLandsOnThePosition) {
    ImageRef image = ImageFromPixmap(solidPixmap(4, 2, {255, 255, 255}), 0);
    image->handleX = 2;
    image->handleY = 1;
    const placement cases[] = {
        {"plain", 1, 1, 0, {48, 59, 51, 60, 8}},
        {"scaled about the handle", 2, 2, 0, {46, 58, 53, 61, 32}},
        {"turned about the handle", 1, 1, 90, {49, 58, 50, 61, 8}},
    };
    for (const placement& c : cases) {
        Cls();
        SetScale(c.scaleX, c.scaleY);
        SetRotation(c.rotation);
        DrawImage(image, 50, 60);
        EXPECT_EQ(lit(0, 0), c.expected) << c.what;
    }
    CenterImageHandle(image);
    EXPECT_EQ(image->handleX, 2.0f);
    EXPECT_EQ(image->handleY, 1.0f);
}

TEST_F(TransformTest, TurnedImageKeepsItsPixelsInPlace) {
    // 2 x 2 image, handle at its top-left, a quarter turn clockwise at (200, 200): source
    // pixel (i, j) has its centre at (i + 0.5, j + 0.5) and lands at (199 - j, 200 + i).
    const rgb colors[2][2] = {{{255, 0, 0}, {0, 255, 0}}, {{0, 0, 255}, {255, 255, 0}}};  // [j][i]
    ImageRef image = ImageFromPixmap(pixmapOf(2, 2, [&](int i, int j) { return colors[j][i]; }), 0);
    SetRotation(90);
    DrawImage(image, 200, 200);
    for (int j = 0; j < 2; ++j) {
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(screenPixel(199 - j, 200 + i), colors[j][i]) << "source pixel " << i << ", " << j;
        }
    }
    EXPECT_EQ(lit(100, 100).count, 4);
}

TEST_F(TransformTest, TurnedScaledImageShowsTheTexelUnderEachPixelCentre) {
    // Every texel a colour of its own; each pixel must show the texel under its centre, as
    // the transform undone in double precision finds it, wherever that lies clear of a texel
    // border (on a border any texel is right) and of the image's edge.
    constexpr int width = 12;
    constexpr int height = 10;
    auto texelColor = [](int i, int j) { return rgb{20 * i + 5, 25 * j + 5, 150}; };
    ImageRef image = ImageFromPixmap(pixmapOf(width, height, texelColor), 0);
    CenterImageHandle(image);
    struct turnCase {
        double degrees, scaleX, scaleY;
    };
    const turnCase cases[] = {{30, 3, 3}, {-72.5, 2.5, 2.5}, {137, 1.75, 3.25}, {200, 4, 4}, {90, 3, 3}, {11, -2, 3}};
    const float x = 512.3f;
    const float y = 288.7f;
    for (const turnCase& c : cases) {
        Cls();
        SetRotation(float(c.degrees));
        SetScale(float(c.scaleX), float(c.scaleY));
        DrawImage(image, x, y);
        PixmapRef shown = GrabPixmap(412, 188, 200, 200);
        double cosine = cosDeg(c.degrees);
        double sine = sinDeg(c.degrees);
        int checked = 0;
        int wrong = 0;
        for (int py = 0; py < 200; ++py) {
            for (int px = 0; px < 200; ++px) {
                double dx = 412 + px + 0.5 + 1.0 / 128 - x;
                double dy = 188 + py + 0.5 + 1.0 / 128 - y;
                double u = (cosine * dx + sine * dy) / c.scaleX + image->handleX;
                double v = (-sine * dx + cosine * dy) / c.scaleY + image->handleY;
                auto nearBorder = [](double t) { return std::abs(t - std::round(t)) < 0.01; };
                if (nearBorder(u) || nearBorder(v)) continue;
                bool inside = u > 0 && u < width && v > 0 && v < height;
                rgb expected = inside ? texelColor(int(u), int(v)) : rgb{0, 0, 0};
                ++checked;
                if (pixelAt(shown, px, py) != expected) ++wrong;
            }
        }
        EXPECT_GT(checked, 30000);
        EXPECT_EQ(wrong, 0) << c.degrees << " degrees, scale " << c.scaleX << " x " << c.scaleY;
    }
}

TEST_F(TransformTest, SquareCoversThePixelsOfItsRectangle) {
    // Squares of whole pixels drawn first after a clear are painted in memory; they must light
    // the pixels whose centres lie inside them all the same, also where they hang over an edge.
    struct squareCase {
        const char* what;
        float x, y, width, height, scaleX, scaleY;
        int originX, originY;
        litArea expected;
    };
    const squareCase cases[] = {
        {"whole pixels", 100, 50, 3, 3, 1, 1, 0, 0, {100, 50, 102, 52, 9}},
        {"between pixels", 100.5f, 50.25f, 3, 3, 1, 1, 0, 0, {100, 50, 102, 52, 9}},
        {"past the pixel centres", 100.6f, 50.6f, 3, 3, 1, 1, 0, 0, {101, 51, 103, 53, 9}},
        {"one pixel", 100, 50, 1, 1, 1, 1, 0, 0, {100, 50, 100, 50, 1}},
        {"scaled up", 100, 50, 1, 1, 3, 3, 0, 0, {100, 50, 102, 52, 9}},
        {"square by its scale", 100, 50, 2, 4, 2, 1, 0, 0, {100, 50, 103, 53, 16}},
        {"over the left and top edges", -2, -2, 3, 3, 1, 1, 0, 0, {0, 0, 0, 0, 1}},
        {"over the right and bottom edges", 1023, 575, 3, 3, 1, 1, 824, 376, {1023, 575, 1023, 575, 1}},
        {"partly over the right edge", 1022, 300, 3, 3, 1, 1, 824, 200, {1022, 300, 1023, 302, 6}},
        {"mirrored back over the right edge", 1026, 10, 3, 3, -1, -1, 824, 0, {1023, 7, 1023, 9, 3}},
        {"wholly past the right edge", 1024, 10, 3, 3, 1, 1, 824, 0, {}},
    };
    for (const squareCase& c : cases) {
        Cls();
        SetScale(c.scaleX, c.scaleY);
        DrawRect(c.x, c.y, c.width, c.height);
        EXPECT_EQ(lit(c.originX, c.originY), c.expected) << c.what;
    }
}

TEST_F(TransformTest, OnePixelRowCoversThePixelsOfItsRectangle) {
    // Rows one pixel tall must light the pixels whose centres lie inside them, as any
    // rectangle does, whatever their ends and however thin.
    struct rowCase {
        const char* what;
        float x, y, width, scaleX;
        int originX, originY;
        litArea expected;
    };
    const rowCase cases[] = {
        {"whole pixels", 100, 50, 5, 1, 0, 0, {100, 50, 104, 50, 5}},
        {"ends before the pixel centres", 100.3f, 50, 5, 1, 0, 0, {100, 50, 104, 50, 5}},
        {"ends past the pixel centres", 100.6f, 50, 5, 1, 0, 0, {101, 50, 105, 50, 5}},
        {"top past the pixel centres", 100, 50.6f, 5, 1, 0, 0, {100, 51, 104, 51, 5}},
        {"scaled along the row", 100, 50, 2, 2.5f, 0, 0, {100, 50, 104, 50, 5}},
        {"narrower than a pixel, over a centre", 100.2f, 50, 0.5f, 1, 0, 0, {100, 50, 100, 50, 1}},
        {"narrower than a pixel, between centres", 100.6f, 50, 0.5f, 1, 0, 0, {}},
        {"over the left edge", -2.5f, 50, 5, 1, 0, 0, {0, 50, 1, 50, 2}},
        {"over the right edge", 1021, 300, 5, 1, 824, 200, {1021, 300, 1023, 300, 3}},
    };
    for (const rowCase& c : cases) {
        Cls();
        SetScale(c.scaleX, 1);
        DrawRect(c.x, c.y, c.width, 1);
        EXPECT_EQ(lit(c.originX, c.originY), c.expected) << c.what;
    }
}

TEST_F(TransformTest, OnePixelRowSamplesWhereItsRectangleWould) {
    // 129 texel rows squeezed into one pixel. The pixel centres lie 1/128 pixel below the
    // middle of the rectangle, past the border between texel rows 64 and 65 (at 65/129 of
    // its height), so row 65 shows; the middle itself would show row 64.
    auto pixels = std::make_shared<Pixmap>(4, 129);
    for (int y = 0; y < 129; ++y) {
        const uint8_t upper[4] = {200, 10, 10, 255}, lower[4] = {10, 10, 200, 255};
        for (int x = 0; x < 4; ++x) std::copy(upper, upper + 4, pixels->at(x, y));
        if (y >= 65) {
            for (int x = 0; x < 4; ++x) std::copy(lower, lower + 4, pixels->at(x, y));
        }
    }
    ImageRef image = ImageFromPixmap(pixels, IMAGE_MASKED);
    Cls();
    SetScale(2, 1.0f / 129.0f);
    DrawImage(image, 40, 60);
    for (int x = 40; x < 48; ++x) EXPECT_EQ(screenPixel(x, 60), (rgb{10, 10, 200})) << "x " << x;
    EXPECT_EQ(lit(0, 0).count, 8);
}
