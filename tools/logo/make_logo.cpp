// Draws the Tivrel wordmark: white italic lettering in front of an underline sweep, each
// outlined in near-black, on the pure red key colour; and the page's icon, the sweep alone.
// Usage: make_logo <tivrel_test4.tga> <favicon.png>.
// Shapes are polygons filled on an 8x supersampled grid; outlines are distance bands round
// the fill, so only the inside is smoothed and the edge against the key stays hard.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "platform/pixmap.h"
#include "tools/tga_writer.h"

namespace {

constexpr int logoWidth = 450;
constexpr int logoHeight = 104;
constexpr int artworkLeft = 59;
constexpr int artworkRight = 390;
constexpr int supersample = 8;
constexpr double outlineWidth = 3;
constexpr double bevelWidth = 1.5;

constexpr rgb redKey{255, 0, 0};
constexpr rgb outlineColour{18, 20, 34};

struct point {
    double x, y;
};
using polygon = std::vector<point>;

// A yes/no coverage grid at `supersample` cells per pixel in each direction, the logo's by
// default.
struct sampleGrid {
    int width;
    int height;
    std::vector<uint8_t> cells;

    explicit sampleGrid(int pixelsWide = logoWidth, int pixelsHigh = logoHeight)
        : width(pixelsWide * supersample), height(pixelsHigh * supersample), cells(size_t(width) * height, 0) {}
    uint8_t& at(int x, int y) { return cells[size_t(y) * width + x]; }
    uint8_t at(int x, int y) const { return cells[size_t(y) * width + x]; }
};

// Even-odd fill sampled at cell centres, so polygons may be given in either winding.
void fillPolygon(sampleGrid& grid, const polygon& shape) {
    std::vector<double> crossings;
    for (int row = 0; row < grid.height; ++row) {
        const double y = (row + 0.5) / supersample;
        crossings.clear();
        for (size_t i = 0; i < shape.size(); ++i) {
            const point& a = shape[i];
            const point& b = shape[(i + 1) % shape.size()];
            if ((a.y <= y) != (b.y <= y))
                crossings.push_back(a.x + (y - a.y) / (b.y - a.y) * (b.x - a.x));
        }
        std::sort(crossings.begin(), crossings.end());
        for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
            const int first = std::max(0, int(std::ceil(crossings[i] * supersample - 0.5)));
            const int last =
                std::min(grid.width - 1, int(std::ceil(crossings[i + 1] * supersample - 0.5)) - 1);
            for (int column = first; column <= last; ++column) grid.at(column, row) = 1;
        }
    }
}

// Squared Euclidean distance transform along one line (lower envelope of parabolas).
void distanceAlongLine(const std::vector<double>& in, std::vector<double>& out) {
    const int n = int(in.size());
    std::vector<int> apex(n);
    std::vector<double> boundary(n + 1);
    int k = 0;
    apex[0] = 0;
    boundary[0] = -std::numeric_limits<double>::infinity();
    boundary[1] = std::numeric_limits<double>::infinity();
    for (int q = 1; q < n; ++q) {
        double s;
        while (true) {
            const int p = apex[k];
            s = ((in[q] + double(q) * q) - (in[p] + double(p) * p)) / (2.0 * (q - p));
            if (s > boundary[k] || k == 0) break;
            --k;
        }
        if (s <= boundary[k]) s = boundary[k];
        ++k;
        apex[k] = q;
        boundary[k] = s;
        boundary[k + 1] = std::numeric_limits<double>::infinity();
    }
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (boundary[k + 1] < q) ++k;
        const double d = q - apex[k];
        out[q] = d * d + in[apex[k]];
    }
}

// Cells within `radius` logo pixels of a filled cell.
sampleGrid dilate(const sampleGrid& fill, double radius) {
    const double far = 1e12;
    std::vector<double> distance(fill.cells.size());
    for (size_t i = 0; i < distance.size(); ++i) distance[i] = fill.cells[i] ? 0 : far;
    std::vector<double> in(fill.height), out(fill.height);
    for (int x = 0; x < fill.width; ++x) {
        for (int y = 0; y < fill.height; ++y) in[y] = distance[size_t(y) * fill.width + x];
        distanceAlongLine(in, out);
        for (int y = 0; y < fill.height; ++y) distance[size_t(y) * fill.width + x] = out[y];
    }
    in.resize(fill.width);
    out.resize(fill.width);
    for (int y = 0; y < fill.height; ++y) {
        std::copy_n(distance.begin() + std::ptrdiff_t(y) * fill.width, fill.width, in.begin());
        distanceAlongLine(in, out);
        std::copy_n(out.begin(), fill.width, distance.begin() + std::ptrdiff_t(y) * fill.width);
    }
    const double limit = radius * supersample * radius * supersample;
    sampleGrid band;
    for (size_t i = 0; i < distance.size(); ++i) band.cells[i] = distance[i] <= limit;
    return band;
}

polygon rectangle(double x0, double y0, double x1, double y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

point onEllipse(point centre, double rx, double ry, double degrees) {
    const double a = degrees * std::numbers::pi / 180;
    return {centre.x + rx * std::cos(a), centre.y - ry * std::sin(a)};
}

// A band between two concentric ellipses from angle a0 to a1 (degrees, counter-clockwise
// on screen); a full turn gives a closed ring.
polygon arcBand(point centre, double rx, double ry, double thickness, double a0, double a1) {
    constexpr int steps = 96;
    polygon shape;
    for (int i = 0; i <= steps; ++i)
        shape.push_back(onEllipse(centre, rx, ry, a0 + (a1 - a0) * i / steps));
    for (int i = steps; i >= 0; --i)
        shape.push_back(
            onEllipse(centre, rx - thickness, ry - thickness, a0 + (a1 - a0) * i / steps));
    return shape;
}

// The lettering leans right about its baseline.
constexpr double capTop = 3.2;
constexpr double xTop = 27.5;
constexpr double baseline = 74;
constexpr double slant = 0.2;

polygon italic(polygon shape) {
    for (point& p : shape) p.x += (baseline - p.y) * slant;
    return shape;
}

// Letters sit closer than twice the outline width, so their outlines merge into one
// silhouette instead of leaving slivers of key colour between them.
std::vector<polygon> lettering() {
    constexpr double stem = 13;
    constexpr double bar = 12;
    std::vector<polygon> shapes;
    double x = 66;

    shapes.push_back(rectangle(x, capTop, x + 70, capTop + bar));
    shapes.push_back(rectangle(x + 28.5, capTop, x + 28.5 + stem, baseline));
    x += 70 + 4;

    shapes.push_back(rectangle(x, xTop, x + stem, baseline));
    shapes.push_back(rectangle(x, 7.5, x + stem, 19.5));
    x += stem + 5;

    // The inner edges of the v run parallel to the outer ones.
    constexpr double vWidth = 56, vArm = 14.5, vFoot = 14;
    const double vSlope = ((vWidth - vFoot) / 2) / (baseline - xTop);
    const double vInner = xTop + (vWidth / 2 - vArm) / vSlope;
    shapes.push_back({{x, xTop},
                      {x + vArm, xTop},
                      {x + vWidth / 2, vInner},
                      {x + vWidth - vArm, xTop},
                      {x + vWidth, xTop},
                      {x + (vWidth + vFoot) / 2, baseline},
                      {x + (vWidth - vFoot) / 2, baseline}});
    x += vWidth + 5;

    shapes.push_back(rectangle(x, xTop, x + stem, baseline));
    shapes.push_back(arcBand({x + 26, baseline - 4}, 26, baseline - 4 - xTop, stem, 90, 180));
    shapes.push_back(rectangle(x + 26, xTop, x + 40, xTop + bar));
    x += 40 + 4;

    // The e's bar sits low and thin so that its eye stays open inside the outline.
    const point eCentre{x + 27, (xTop + baseline) / 2};
    shapes.push_back(arcBand(eCentre, 27, (baseline - xTop) / 2, 11.5, 0, 322));
    shapes.push_back(rectangle(eCentre.x - 16, eCentre.y - 2, eCentre.x + 27, eCentre.y + 4));
    x += 54 + 5;

    shapes.push_back(rectangle(x, capTop, x + stem, baseline));
    for (polygon& shape : shapes) shape = italic(shape);
    return shapes;
}

// Flat under the word, flicking up past its last letter; pointed at both ends and widest
// a little right of the middle, where the flick begins. Drawn as `steps` pieces each side.
polygon underlineSweep(int steps) {
    constexpr double left = 62, right = 388.3;
    constexpr double flat = 93.5, leftRise = 10, rightRise = 44, halfWidth = 9, widest = 0.6;
    polygon upper, lower;
    for (int i = 0; i <= steps; ++i) {
        const double u = double(i) / steps;
        const double x = left + (right - left) * u;
        const double y = flat - leftRise * std::pow(1 - u, 3) - rightRise * std::pow(u, 9);
        const double dx = right - left;
        const double dy = 3 * leftRise * std::pow(1 - u, 2) - 9 * rightRise * std::pow(u, 8);
        const double length = std::hypot(dx, dy);
        const double taper = u < widest ? u / widest : (1 - u) / (1 - widest);
        const double h = halfWidth * std::sin(taper * std::numbers::pi / 2);
        upper.push_back({x + dy / length * h, y - dx / length * h});
        lower.push_back({x - dy / length * h, y + dx / length * h});
    }
    upper.insert(upper.end(), lower.rbegin(), lower.rend());
    return upper;
}

// The colour a fraction t of the way from one colour to another.
rgb mix(rgb from, rgb to, double t) {
    auto channel = [t](uint8_t a, uint8_t b) { return uint8_t(std::lround(a + (b - a) * t)); };
    return {channel(from.r, to.r), channel(from.g, to.g), channel(from.b, to.b)};
}

// A vertical gradient over the height of the logo.
rgb gradient(rgb top, rgb bottom, int y) {
    return mix(top, bottom, double(y) / (logoHeight - 1));
}

// White at the top of the lettering, cooling towards the bottom of the sweep.
rgb faceColour(int y) {
    return gradient({255, 255, 255}, {200, 212, 236}, y);
}

// The lower-right inner edge of every stroke, as if lit from the upper left.
rgb bevelColour(int y) {
    return gradient({168, 182, 214}, {120, 136, 184}, y);
}

// One outlined shape: its fill, and the fill grown by the outline width.
struct layer {
    sampleGrid fill;
    sampleGrid outlined;

    explicit layer(const std::vector<polygon>& shapes) {
        for (const polygon& shape : shapes) fillPolygon(fill, shape);
        outlined = dilate(fill, outlineWidth);
    }

    // The colour of one cell of pixel row y, or nothing where the layer leaves it bare.
    bool cellColour(int cx, int cy, int y, rgb& colour) const {
        constexpr int bevelShift = int(bevelWidth * supersample);
        if (!outlined.at(cx, cy)) return false;
        if (!fill.at(cx, cy)) {
            colour = outlineColour;
        } else if (cx + bevelShift < fill.width && cy + bevelShift < fill.height &&
                   fill.at(cx + bevelShift, cy + bevelShift)) {
            colour = faceColour(y);
        } else {
            colour = bevelColour(y);
        }
        return true;
    }
};

// The page's icon: the sweep in the logo's face colours on a rounded square of its outline
// colour, transparent outside the square's corners. At a tab's 16 pixels the sweep at its own
// proportions would be a hairline, so the icon stands it three times as tall about its middle,
// across the square's width. Drawn at 64 pixels, which browsers take down to 48, 32 and 16
// evenly, and supersampled like the logo.
PixmapRef sweepIcon() {
    constexpr int size = 64;
    constexpr double stretch = 3;
    polygon sweep = underlineSweep(48);
    double left = sweep[0].x, right = left, top = sweep[0].y, bottom = top;
    for (const point& p : sweep) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    const double middle = (top + bottom) / 2;
    for (point& p : sweep) p.y = middle + (p.y - middle) * stretch;
    const double margin = 6 * outlineWidth;
    const double side = right - left + 2 * margin;
    // From here on in icon pixels, with the rounded square's corner at the origin.
    const double scale = size / side;
    const point corner{left - margin, middle - side / 2};
    for (point& p : sweep) p = {(p.x - corner.x) * scale, (p.y - corner.y) * scale};
    const double sweepTop = (middle + (top - middle) * stretch - corner.y) * scale;
    const double sweepBottom = (middle + (bottom - middle) * stretch - corner.y) * scale;
    sampleGrid sweepCells(size, size);
    fillPolygon(sweepCells, sweep);
    constexpr double half = size / 2.0, radius = size / 6.0;
    auto inSquare = [&](double x, double y) {
        const double dx = std::max(0.0, std::abs(x - half) - (half - radius));
        const double dy = std::max(0.0, std::abs(y - half) - (half - radius));
        return dx * dx + dy * dy <= radius * radius;
    };

    auto icon = std::make_shared<Pixmap>(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            int covered = 0, r = 0, g = 0, b = 0;
            for (int cy = y * supersample; cy < (y + 1) * supersample; ++cy) {
                for (int cx = x * supersample; cx < (x + 1) * supersample; ++cx) {
                    const double sampleY = (cy + 0.5) / supersample;
                    if (!inSquare((cx + 0.5) / supersample, sampleY)) continue;
                    ++covered;
                    const rgb colour = sweepCells.at(cx, cy)
                        ? mix(faceColour(0), faceColour(logoHeight - 1),
                              std::clamp((sampleY - sweepTop) / (sweepBottom - sweepTop), 0.0, 1.0))
                        : outlineColour;
                    r += colour.r;
                    g += colour.g;
                    b += colour.b;
                }
            }
            auto average = [covered](int sum) { return uint8_t(covered ? (sum + covered / 2) / covered : 0); };
            uint8_t* pixel = icon->at(x, y);
            pixel[0] = average(r);
            pixel[1] = average(g);
            pixel[2] = average(b);
            pixel[3] = uint8_t(covered * 255 / (supersample * supersample));
        }
    }
    return icon;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_logo <logo.tga> <favicon.png>\n");
        return 2;
    }
    const layer letters(lettering());
    const layer sweep({underlineSweep(400)});

    picture image(logoWidth, logoHeight, redKey);
    int left = logoWidth, right = -1;
    std::vector<bool> rowCovered(logoHeight, false);
    for (int y = 0; y < logoHeight; ++y) {
        for (int x = 0; x < logoWidth; ++x) {
            int covered = 0, r = 0, g = 0, b = 0;
            for (int cy = y * supersample; cy < (y + 1) * supersample; ++cy) {
                for (int cx = x * supersample; cx < (x + 1) * supersample; ++cx) {
                    rgb colour;
                    if (letters.cellColour(cx, cy, y, colour) ||
                        sweep.cellColour(cx, cy, y, colour)) {
                        ++covered;
                        r += colour.r;
                        g += colour.g;
                        b += colour.b;
                    }
                }
            }
            // Half-covered edge pixels go wholly to the artwork or wholly to the key: the key must
            // never bleed into the picture, since the intro cuts it out by exact colour.
            if (covered * 2 < supersample * supersample) continue;
            auto average = [covered](int sum) { return uint8_t((sum + covered / 2) / covered); };
            image.at(x, y) = {average(r), average(g), average(b)};
            left = std::min(left, x);
            right = std::max(right, x);
            rowCovered[y] = true;
        }
    }
    // The intro turns every row into a strip of its own, so an empty row would show as a gap.
    if (left != artworkLeft || right != artworkRight) {
        std::fprintf(stderr, "artwork spans columns %d-%d instead of %d-%d\n", left, right,
                     artworkLeft, artworkRight);
        return 1;
    }
    for (int y = 0; y < logoHeight; ++y) {
        if (!rowCovered[y]) {
            std::fprintf(stderr, "row %d has no artwork\n", y);
            return 1;
        }
    }
    if (!writeTga(image, argv[1])) return 1;
    std::string error;
    if (!SavePixmapAsPng(sweepIcon(), argv[2], 9, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}
