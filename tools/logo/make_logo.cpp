// Draws the Tivrel wordmark: white italic lettering over an underline sweep, a dark outline
// round both, on the pure red key colour. Usage: make_logo <tivrel_test4.tga>.
// Shapes are polygons filled on an 8x supersampled grid; the outline is a distance band
// around the fill, so its outer edge can be kept hard against the key colour.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <limits>
#include <numbers>
#include <vector>

#include "tools/tga_writer.h"

namespace {

constexpr int logoWidth = 450;
constexpr int logoHeight = 104;
constexpr int artworkLeft = 59;
constexpr int artworkRight = 390;
constexpr int supersample = 8;
constexpr double outlineWidth = 3.5;

constexpr rgb redKey{255, 0, 0};
constexpr rgb outlineColour{18, 20, 34};

struct point {
  double x, y;
};
using polygon = std::vector<point>;

// A yes/no coverage grid at `supersample` cells per logo pixel in each direction.
struct sampleGrid {
  int width = logoWidth * supersample;
  int height = logoHeight * supersample;
  std::vector<uint8_t> cells = std::vector<uint8_t>(size_t(width) * height, 0);
  uint8_t& at(int x, int y) { return cells[size_t(y) * width + x]; }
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
      if ((a.y <= y) != (b.y <= y)) crossings.push_back(a.x + (y - a.y) / (b.y - a.y) * (b.x - a.x));
    }
    std::sort(crossings.begin(), crossings.end());
    for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
      const int first = std::max(0, int(std::ceil(crossings[i] * supersample - 0.5)));
      const int last = std::min(grid.width - 1, int(std::ceil(crossings[i + 1] * supersample - 0.5)) - 1);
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
  for (int i = 0; i <= steps; ++i) shape.push_back(onEllipse(centre, rx, ry, a0 + (a1 - a0) * i / steps));
  for (int i = steps; i >= 0; --i)
    shape.push_back(onEllipse(centre, rx - thickness, ry - thickness, a0 + (a1 - a0) * i / steps));
  return shape;
}

polygon ellipse(point centre, double rx, double ry) {
  polygon shape;
  for (int i = 0; i < 96; ++i) shape.push_back(onEllipse(centre, rx, ry, i * 360.0 / 96));
  return shape;
}

point bezier(const point (&p)[4], double t) {
  const double u = 1 - t;
  const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
  return {a * p[0].x + b * p[1].x + c * p[2].x + d * p[3].x, a * p[0].y + b * p[1].y + c * p[2].y + d * p[3].y};
}

// A brush stroke along a cubic Bezier, pointed at both ends and widest at `widest`.
polygon sweep(const point (&p)[4], double halfWidth, double widest) {
  constexpr int steps = 200;
  polygon upper, lower;
  for (int i = 0; i <= steps; ++i) {
    const double t = double(i) / steps;
    const point a = bezier(p, std::max(0.0, t - 1e-4));
    const point b = bezier(p, std::min(1.0, t + 1e-4));
    const double dx = b.x - a.x, dy = b.y - a.y, length = std::hypot(dx, dy);
    const double s = t < widest ? t / widest : (1 - t) / (1 - widest);
    const double h = halfWidth * std::sin(s * std::numbers::pi / 2);
    const point c = bezier(p, t);
    upper.push_back({c.x + dy / length * h, c.y - dx / length * h});
    lower.push_back({c.x - dy / length * h, c.y + dx / length * h});
  }
  upper.insert(upper.end(), lower.rbegin(), lower.rend());
  return upper;
}

// The lettering leans right about its baseline.
constexpr double baseline = 76;
constexpr double slant = 0.2;

polygon italic(polygon shape) {
  for (point& p : shape) p.x += (baseline - p.y) * slant;
  return shape;
}

std::vector<polygon> lettering() {
  constexpr double stroke = 12;
  constexpr double capTop = 3;
  constexpr double xTop = 30;
  constexpr double xMiddle = (xTop + baseline) / 2;
  std::vector<polygon> shapes;
  // T
  shapes.push_back(rectangle(82, capTop, 146, capTop + stroke));
  shapes.push_back(rectangle(108, capTop, 108 + stroke, baseline));
  // i
  shapes.push_back(rectangle(151, xTop, 151 + stroke, baseline));
  shapes.push_back(ellipse({157, 17}, 7, 7));
  // v
  shapes.push_back({{168, xTop}, {181, xTop}, {194, 62}, {207, xTop}, {220, xTop}, {201, baseline}, {187, baseline}});
  // r
  shapes.push_back(rectangle(225, xTop, 225 + stroke, baseline));
  shapes.push_back(arcBand({249, baseline - 4}, 24, 42, stroke, 90, 180));
  shapes.push_back(rectangle(249, xTop, 262, xTop + stroke));
  // e
  const point eCentre{289, xMiddle};
  shapes.push_back(arcBand(eCentre, 23, 23, stroke, 0, 315));
  shapes.push_back(rectangle(eCentre.x - 12, xMiddle - 10, eCentre.x + 23, xMiddle));
  // l
  shapes.push_back(rectangle(317, capTop, 317 + stroke, baseline));
  for (polygon& shape : shapes) shape = italic(shape);
  return shapes;
}

polygon underlineSweep() {
  const point path[4] = {{62, 92}, {150, 106}, {300, 102}, {387.5, 68}};
  return sweep(path, 7, 0.6);
}

// White at the top of the lettering shading to a cool pale grey at the bottom of the sweep.
rgb fillColour(int y) {
  const double t = std::clamp(y / double(logoHeight - 1), 0.0, 1.0);
  auto mix = [t](double top, double bottom) { return uint8_t(std::lround(top + (bottom - top) * t)); };
  return {mix(255, 196), mix(255, 208), mix(255, 232)};
}

uint8_t blend(uint8_t from, uint8_t to, double amount) {
  return uint8_t(std::lround(from + (to - from) * amount));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_logo <output.tga>\n");
    return 2;
  }
  sampleGrid fill;
  for (const polygon& shape : lettering()) fillPolygon(fill, shape);
  fillPolygon(fill, underlineSweep());
  const sampleGrid outline = dilate(fill, outlineWidth);

  picture image(logoWidth, logoHeight, redKey);
  int left = logoWidth, right = -1, top = logoHeight, bottom = -1;
  for (int y = 0; y < logoHeight; ++y) {
    for (int x = 0; x < logoWidth; ++x) {
      int outlined = 0, filled = 0;
      for (int sy = 0; sy < supersample; ++sy) {
        for (int sx = 0; sx < supersample; ++sx) {
          const size_t cell = size_t(y * supersample + sy) * fill.width + x * supersample + sx;
          outlined += outline.cells[cell];
          filled += fill.cells[cell];
        }
      }
      // Half-covered edge pixels go wholly to the artwork or wholly to the key: the key must
      // never bleed into the picture, since the intro cuts it out by exact colour.
      if (outlined * 2 < supersample * supersample) continue;
      const double white = double(filled) / (supersample * supersample);
      const rgb inside = fillColour(y);
      image.at(x, y) = {blend(outlineColour.r, inside.r, white), blend(outlineColour.g, inside.g, white),
                        blend(outlineColour.b, inside.b, white)};
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (left != artworkLeft || right != artworkRight || top != 0 || bottom != logoHeight - 1) {
    std::fprintf(stderr, "artwork spans columns %d-%d, rows %d-%d; it must span %d-%d, 0-%d\n", left, right,
                 top, bottom, artworkLeft, artworkRight, logoHeight - 1);
    return 1;
  }
  return writeTga(image, argv[1]) ? 0 : 1;
}
