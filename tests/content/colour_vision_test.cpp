// Colour-blind safe colours: every two colours that can be on the field together stay clearly
// apart (CIEDE2000 of at least 20) under simulated protanopia, deuteranopia and tritanopia
// (Machado, Oliveira and Fernandes 2009, severity 1, applied to linear RGB).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "content/art/palette.hpp"
#include "content/art/safe_palette.hpp"
#include "engine/widgets/widgets.hpp"

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;
using Triple = std::array<double, 3>;

// A matrix row gives one output channel from the three linear input channels. The rows sum to 1
// within rounding (protanopia, red: 0.152286 + 1.052583 - 0.204868), which is what keeps greys
// grey; a matrix entered with rows and columns swapped would lose that.
struct Deficiency {
    const char* name;
    Matrix matrix;
};

const Deficiency deficiencies[] = {
    {"protanopia", {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia", {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia", {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}},
};

// Undoes the sRGB curve for one channel in 0 to 1, so 0.5 becomes about 0.214. It has to run
// before the matrices and the XYZ sums, which both work on linear light.
double to_linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

// CIE L*a*b* (D65) of linear sRGB.
Triple lab_of_linear(const Triple& rgb) {
    // The divisors of x and z are their row sums, so white (1, 1, 1) gives x = y = z = 1 and lands
    // on L 100, a 0, b 0. The row of y already sums to 1.
    const double x = (0.4124564 * rgb[0] + 0.3575761 * rgb[1] + 0.1804375 * rgb[2]) / 0.95047;
    const double y = 0.2126729 * rgb[0] + 0.7151522 * rgb[1] + 0.0721750 * rgb[2];
    const double z = (0.0193339 * rgb[0] + 0.1191920 * rgb[1] + 0.9503041 * rgb[2]) / 1.08883;
    // Cube root with a straight piece near black. The two meet at t = 216/24389, where both give
    // 6/29, so dark colours see no jump; t = 0 gives 16/116 and so L 0.
    auto f = [](double t) { return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0; };
    return {116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z))};
}

// The colour of a "#RRGGBB" text as seen with `deficiency` (none for normal vision).
Triple seen(std::string_view text, const Deficiency* deficiency) {
    const engine::Color c = engine::parse_html_color(text).value();
    Triple rgb{to_linear(c.r), to_linear(c.g), to_linear(c.b)};
    if (deficiency != nullptr) {
        Triple out{};
        for (int i = 0; i < 3; ++i) {
            double sum = 0.0;
            for (int j = 0; j < 3; ++j) sum += deficiency->matrix[i][j] * rgb[j];
            // The matrices have negative terms and terms above 1, so saturated colours can leave
            // the range: under protanopia pure blue gets red -0.204868 and pure green gets red
            // 1.052583.
            out[i] = std::clamp(sum, 0.0, 1.0);
        }
        rgb = out;
    }
    return lab_of_linear(rgb);
}

double radians(double degrees) { return degrees * 3.14159265358979323846 / 180.0; }

double ciede2000(const Triple& one, const Triple& two) {
    const auto [l1, a1, b1] = one;
    const auto [l2, a2, b2] = two;
    const double c_mean = (std::hypot(a1, b1) + std::hypot(a2, b2)) / 2.0;
    // Stretches a, but not b, for dull colours: g is 0.5 at zero chroma, about 0.146 at a mean
    // chroma of 25, and falls towards 0 for vivid ones.
    const double g = 0.5 * (1.0 - std::sqrt(std::pow(c_mean, 7) / (std::pow(c_mean, 7) + std::pow(25.0, 7))));
    const double a1p = (1.0 + g) * a1, a2p = (1.0 + g) * a2;
    const double c1p = std::hypot(a1p, b1), c2p = std::hypot(a2p, b2);
    auto hue = [](double b, double a) {
        if (a == 0.0 && b == 0.0) return 0.0;
        const double h = std::atan2(b, a) * 180.0 / 3.14159265358979323846;
        return h < 0.0 ? h + 360.0 : h;
    };
    const double h1p = hue(b1, a1p), h2p = hue(b2, a2p);
    double dh = 0.0;
    // A grey has no hue, so with one in the pair the difference stays 0. Otherwise it goes the
    // short way round the circle: from 350 to 10 degrees the raw -340 becomes 20.
    if (c1p * c2p != 0.0) {
        dh = h2p - h1p;
        if (dh > 180.0) dh -= 360.0;
        else if (dh < -180.0) dh += 360.0;
    }
    const double d_l = l2 - l1, d_c = c2p - c1p;
    const double d_h = 2.0 * std::sqrt(c1p * c2p) * std::sin(radians(dh / 2.0));
    const double l_mean = (l1 + l2) / 2.0, cp_mean = (c1p + c2p) / 2.0;
    // With a grey in the pair the sum stands, since the hue of the grey is 0 and the sum is then
    // the other colour's hue.
    double h_mean = h1p + h2p;
    if (c1p * c2p != 0.0) {
        // Hues more than 180 apart are averaged across 0: 340 and 10 sum to 350, so the mean is
        // (350 + 360) / 2 = 355, not 175 on the far side.
        if (std::abs(h1p - h2p) <= 180.0) h_mean = (h1p + h2p) / 2.0;
        else h_mean = h1p + h2p < 360.0 ? (h1p + h2p + 360.0) / 2.0 : (h1p + h2p - 360.0) / 2.0;
    }
    const double t = 1.0 - 0.17 * std::cos(radians(h_mean - 30.0)) + 0.24 * std::cos(radians(2.0 * h_mean)) +
                     0.32 * std::cos(radians(3.0 * h_mean + 6.0)) - 0.20 * std::cos(radians(4.0 * h_mean - 63.0));
    // Peaks at 30 degrees for hue 275 and fades quickly on both sides, so the mixed term r_t
    // matters for vivid blues and hardly elsewhere.
    const double d_theta = 30.0 * std::exp(-std::pow((h_mean - 275.0) / 25.0, 2));
    const double r_c = 2.0 * std::sqrt(std::pow(cp_mean, 7) / (std::pow(cp_mean, 7) + std::pow(25.0, 7)));
    const double s_l = 1.0 + 0.015 * std::pow(l_mean - 50.0, 2) / std::sqrt(20.0 + std::pow(l_mean - 50.0, 2));
    const double s_c = 1.0 + 0.045 * cp_mean, s_h = 1.0 + 0.015 * cp_mean * t;
    const double r_t = -std::sin(radians(2.0 * d_theta)) * r_c;
    return std::sqrt(std::pow(d_l / s_l, 2) + std::pow(d_c / s_c, 2) + std::pow(d_h / s_h, 2) +
                     r_t * (d_c / s_c) * (d_h / s_h));
}

// The smallest difference of two colours over the three deficiencies, and which one gave it.
std::pair<double, std::string> closest_seen(std::string_view one, std::string_view two) {
    // Pairs compare by their first member, so the name travels with the smallest difference and
    // decides just on a tie. The start value lies far above what two colours can reach.
    std::pair<double, std::string> least{1e9, ""};
    for (const Deficiency& d : deficiencies)
        least = std::min(least, {ciede2000(seen(one, &d), seen(two, &d)), d.name});
    return least;
}

// The checker itself, on published test pairs of the formula (Sharma, Wu and Dalal 2005).
TEST(ColourVision, DifferenceFormulaMatchesPublishedPairs) {
    struct Pair {
        Triple one, two;
        double difference;
    };
    // The first pair lies in the blues, where r_t counts; the second holds a pure grey and takes
    // the path without a hue difference.
    const Pair pairs[] = {
        {{50.0, 2.6772, -79.7751}, {50.0, 0.0, -82.7485}, 2.0425},
        {{50.0, 0.0, 0.0}, {50.0, -1.0, 2.0}, 2.3669},
        {{50.0, 2.5, 0.0}, {73.0, 25.0, -18.0}, 27.1492},
        {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
    };
    for (const Pair& p : pairs) {
        EXPECT_NEAR(ciede2000(p.one, p.two), p.difference, 1e-4);
        // Swapping the colours flips the signs of d_l, d_c and d_h together, which must leave the
        // result as it was.
        EXPECT_NEAR(ciede2000(p.two, p.one), p.difference, 1e-4);
    }
    // Simulation leaves grey grey and keeps white white.
    for (const Deficiency& d : deficiencies) EXPECT_NEAR(ciede2000(seen("#FFFFFF", &d), seen("#FFFFFF", nullptr)), 0.0, 0.5);
}

// Two players fly neighbouring colour numbers (player 2 the next one); player 1 meets the
// computer in missions and training with any colour.
TEST(ColourVision, SafeColoursStayApartForEveryDeficiency) {
    const auto& colours = content::art::safe_ship_color_texts;
    const std::size_t n = colours.size();
    for (std::size_t i = 0; i < n; ++i) {
        // The modulo closes the ring: the last colour is also checked beside the first.
        const auto [players, players_seen_by] = closest_seen(colours[i], colours[(i + 1) % n]);
        EXPECT_GE(players, 20.0) << colours[i] << " beside " << colours[(i + 1) % n] << " with " << players_seen_by;
        const auto [computer, computer_seen_by] = closest_seen(colours[i], content::art::safe_computer_color_text);
        EXPECT_GE(computer, 20.0) << colours[i] << " against the computer with " << computer_seen_by;
    }
}

}  // namespace
