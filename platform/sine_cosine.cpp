// The angle is reduced by multiples of pi/2 held in four parts, the first three short enough
// that each product with the multiple is exact; the rest is carried as a double-double (an
// unevaluated sum of two doubles, about 106 bits) through Taylor series of sine and cosine
// on [-pi/4, pi/4], whose sum rounds once at the end. The series is good to about 2^-80 of
// its value, so only a value within that of halfway between two doubles can round the other
// way. The compiler must not fuse a multiply and an add: the error terms below rely on each
// operation rounding on its own.
#include "platform/sine_cosine.h"

#include <array>
#include <cmath>

namespace {

struct DoubleDouble {
    double hi;
    double lo;
};

constexpr DoubleDouble quickTwoSum(double a, double b) {  // |a| >= |b|
    const double sum = a + b;
    return {sum, b - (sum - a)};
}

constexpr DoubleDouble twoSum(double a, double b) {
    const double sum = a + b;
    const double bPart = sum - a;
    return {sum, (a - (sum - bPart)) + (b - bPart)};
}

// Dekker's product: both factors cut into halves of 26 bits, whose products are exact.
constexpr DoubleDouble twoProduct(double a, double b) {
    constexpr double splitter = 134217729.0;  // 2^27 + 1
    const double aScaled = splitter * a, bScaled = splitter * b;
    const double aHigh = aScaled - (aScaled - a), bHigh = bScaled - (bScaled - b);
    const double aLow = a - aHigh, bLow = b - bHigh;
    const double product = a * b;
    return {product, ((aHigh * bHigh - product) + aHigh * bLow + aLow * bHigh) + aLow * bLow};
}

constexpr DoubleDouble operator+(DoubleDouble a, DoubleDouble b) {
    DoubleDouble sum = twoSum(a.hi, b.hi);
    const DoubleDouble low = twoSum(a.lo, b.lo);
    sum = quickTwoSum(sum.hi, sum.lo + low.hi);
    return quickTwoSum(sum.hi, sum.lo + low.lo);
}

constexpr DoubleDouble operator-(DoubleDouble a) { return {-a.hi, -a.lo}; }

constexpr DoubleDouble operator*(DoubleDouble a, DoubleDouble b) {
    const DoubleDouble product = twoProduct(a.hi, b.hi);
    return quickTwoSum(product.hi, product.lo + (a.hi * b.lo + a.lo * b.hi));
}

constexpr DoubleDouble operator/(DoubleDouble a, double b) {
    const double first = a.hi / b;
    const DoubleDouble back = twoProduct(first, b);
    const double second = (((a.hi - back.hi) - back.lo) + a.lo) / b;
    return quickTwoSum(first, second);
}

// 1/n! for n = 0..23: the first term left out of either series is below 2^-86 of its sum on
// [0, pi/4]. Terms from r^10/10! on are each below 2^-27 of the sum, so a double's 53 bits
// carry them well past 2^-80; only the larger ones need a double-double.
constexpr int seriesTerms = 24;
constexpr int firstDoubleTerm = 10;
constexpr std::array<DoubleDouble, seriesTerms> inverseFactorials = [] {
    std::array<DoubleDouble, seriesTerms> table{};
    table[0] = {1.0, 0.0};
    for (int n = 1; n < seriesTerms; ++n) table[n] = table[n - 1] / double(n);
    return table;
}();

// sum over k of (-1)^k r^(2k + first) / (2k + first)!, first = 1 for sine, 0 for cosine, by
// Horner's rule in r^2.
DoubleDouble series(DoubleDouble r, int first) {
    const DoubleDouble rSquared = r * r;
    int n = seriesTerms - 1;
    if ((n - first) % 2 != 0) --n;
    double tail = inverseFactorials[n].hi;
    for (n -= 2; n >= firstDoubleTerm; n -= 2) tail = inverseFactorials[n].hi - tail * rSquared.hi;
    DoubleDouble sum{tail, 0.0};
    for (; n >= first; n -= 2) sum = inverseFactorials[n] + -(sum * rSquared);
    return first == 1 ? sum * r : sum;
}

// pi/2 = part1 + part2 + part3 + part4, the first three of 33 significant bits each.
constexpr double halfPiPart1 = 0x1.921fb544p+0;
constexpr double halfPiPart2 = 0x1.0b4611a6p-34;
constexpr double halfPiPart3 = 0x1.3198a2ep-69;
constexpr double halfPiPart4 = 0x1.b839a252049c1p-104;
constexpr double twoOverPi = 0x1.45f306dc9c883p-1;

struct Reduced {
    DoubleDouble r;  // x - quadrant * pi/2, in [-pi/4, pi/4]
    int quadrant;    // modulo 4
};

Reduced reduce(double x) {
    const double k = std::nearbyint(x * twoOverPi);
    // Exact: k * part1 has at most 53 bits, and x lies within a factor two of it.
    const double first = x - k * halfPiPart1;
    DoubleDouble r = twoSum(first, -k * halfPiPart2);
    const DoubleDouble third = twoSum(r.hi, -k * halfPiPart3);
    r = quickTwoSum(third.hi, third.lo + (r.lo - k * halfPiPart4));
    const double quarter = std::fmod(k, 4.0);
    return {r, int(quarter < 0 ? quarter + 4 : quarter)};
}

double rounded(DoubleDouble value) { return value.hi + value.lo; }

// Below these, x^3/6 and x^2/2 lie under half an ulp of sin x and cos x, so x and 1 are the
// correctly rounded values: every unturned quad of the drawing layer asks for them.
constexpr double sineIsXBelow = 0x1p-26;
constexpr double cosineIsOneBelow = 0x1p-27;

}  // namespace

double exactSine(double x) {
    if (std::fabs(x) < sineIsXBelow) return x;
    if (!std::isfinite(x)) return x - x;
    const Reduced reduced = reduce(x);
    switch (reduced.quadrant) {
        case 0: return rounded(series(reduced.r, 1));
        case 1: return rounded(series(reduced.r, 0));
        case 2: return -rounded(series(reduced.r, 1));
        default: return -rounded(series(reduced.r, 0));
    }
}

double exactCosine(double x) {
    if (std::fabs(x) < cosineIsOneBelow) return 1;
    if (!std::isfinite(x)) return x - x;
    const Reduced reduced = reduce(x);
    switch (reduced.quadrant) {
        case 0: return rounded(series(reduced.r, 0));
        case 1: return -rounded(series(reduced.r, 1));
        case 2: return -rounded(series(reduced.r, 0));
        default: return rounded(series(reduced.r, 1));
    }
}
