/*
 * Checks the colours of the art library and the parts that depend on them: ship colours must be
 * bright, distinct and agree with their hex texts, and the computer's hue must stand clear of the
 * others. Helpers derive luminance and hue from a colour. Further tests compare texture and mesh
 * addresses to tell shared art from different art, and check class descriptions, power-up names
 * and explosion timing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "content/art/art_library.hpp"
#include "content/art/palette.hpp"

namespace {

using content::art::art;
using content::art::trace_shape_count;
using content::art::TraceShape;
using engine::Color;

// The weights add up to 1 and favour green. Pure blue scores only 0.0722, so it would fail the
// 0.25 floor that ship colours must pass.
float luminance(Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

float hue_degrees(Color c) {
    float hi = std::max({c.r, c.g, c.b});
    float lo = std::min({c.r, c.g, c.b});
    float d = hi - lo;
    // Grey has no hue; returning 0 avoids dividing by zero but makes it look the same as red.
    if (d <= 0.0f) return 0.0f;
    // The red case goes negative when blue exceeds green, which the next line wraps. For (1, 0,
    // 0.5) this gives -0.5, then -30 degrees, then 330.
    float h = hi == c.r ? std::fmod((c.g - c.b) / d, 6.0f) : hi == c.g ? (c.b - c.r) / d + 2.0f : (c.r - c.g) / d + 4.0f;
    return std::fmod(h * 60.0f + 360.0f, 360.0f);
}

// Takes the shorter way round the colour circle: hues of 350 and 20 differ by 330 directly, but
// the gap is 30.
float hue_gap(Color a, Color b) {
    float d = std::fabs(hue_degrees(a) - hue_degrees(b));
    return std::min(d, 360.0f - d);
}

// The length is tested first, so the later accesses stay in range. The cast is needed because
// isxdigit is undefined for negative char values.
bool is_hex_color(const std::string& text) {
    return text.size() == 7 && text[0] == '#' &&
           std::all_of(text.begin() + 1, text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

}  // namespace

TEST(ArtPalette, ShipColoursAreHexTextsThatReadOnTheDarkField) {
    ASSERT_EQ(art().colors.size(), static_cast<std::size_t>(content::art::ship_color_count));
    std::set<std::string> seen;
    for (const auto& color : art().colors) {
        SCOPED_TRACE(color.text);
        EXPECT_TRUE(is_hex_color(color.text));
        auto parsed = engine::parse_html_color(color.text);
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(*parsed, color.color);
        EXPECT_GT(luminance(color.color), 0.25f);
        EXPECT_TRUE(seen.insert(color.text).second) << "colours are distinct";
    }
}

TEST(ArtPalette, ComputerTracesStandApartFromEveryOtherPlayerColour) {
    const int computer = art().computer_color_number;
    ASSERT_EQ(computer, 4);
    const auto& ember = art().colors[std::size_t(computer)];
    for (std::size_t k = 0; k < art().colors.size(); ++k) {
        if (static_cast<int>(k) == computer) continue;
        const auto& other = art().colors[k];
        SCOPED_TRACE(other.text);
        EXPECT_GT(hue_gap(ember.color, other.color), 35.0f);
    }
}

// Whatever colours the players choose, the computer's included, each shooter's dots have a shape
// of their own: player 1's round dots, player 2's rings, the computer's diamonds.
TEST(ArtPalette, TraceShapesDifferWhateverTheColours) {
    auto sprite_of = [](const auto& colour, TraceShape shape) {
        return colour.trace(shape).parts.front().material->texture("_MainTex");
    };
    const auto& first = art().colors.front();
    // The set holds addresses, so two shapes sharing a texture would collapse into one entry and
    // the count would fall short.
    const std::set<const engine::Texture*> shapes = {sprite_of(first, TraceShape::dot).get(),
                                                     sprite_of(first, TraceShape::ring).get(),
                                                     sprite_of(first, TraceShape::diamond).get()};
    EXPECT_EQ(shapes.size(), trace_shape_count);
    for (const auto& colour : art().colors) {
        SCOPED_TRACE(colour.text);
        for (TraceShape shape : {TraceShape::dot, TraceShape::ring, TraceShape::diamond})
            EXPECT_EQ(sprite_of(colour, shape), sprite_of(first, shape)) << "the shape never follows the colour";
    }
}

TEST(ArtPalette, EveryClassOffersEveryColourWithATwoLineDescription) {
    ASSERT_GE(art().ship_classes.size(), 3u);
    for (const auto& ship_class : art().ship_classes) {
        SCOPED_TRACE(ship_class.name);
        EXPECT_FALSE(ship_class.name.empty());
        EXPECT_EQ(ship_class.variants.size(), art().colors.size());
        EXPECT_LE(ship_class.variants.size(), 10u);
        const std::string& d = ship_class.description;
        // Searches for two characters, a backslash and an n, not a line break. In ab\ncd the
        // marker is 2 and the second line starts at marker + 2, which is 4. The checks below
        // demand exactly one marker, no real line break and text on both sides.
        auto marker = d.find("\\n");
        ASSERT_NE(marker, std::string::npos) << "the showcase breaks lines at backslash-n";
        EXPECT_EQ(d.find("\\n", marker + 2), std::string::npos);
        EXPECT_EQ(d.find('\n'), std::string::npos);
        EXPECT_GT(marker, 0u);
        EXPECT_LT(marker + 2, d.size());
        // The same colour number is the same hull colour in every class.
        for (std::size_t k = 0; k < ship_class.variants.size(); ++k)
            EXPECT_EQ(ship_class.variants[k].parts.front().material->color, art().colors[k].color);
    }
}

TEST(ArtPalette, PowerUpsCarryTheNamesShotsReadAndLookDifferent) {
    std::vector<std::string> names;
    std::set<const engine::Mesh*> symbols;
    for (const auto& p : art().power_ups) {
        names.push_back(p.name);
        symbols.insert(p.model.parts.front().mesh.get());
        EXPECT_GT(p.radius, 0.5f);
    }
    // Comparing vectors fixes the order of the power-ups as well as their names.
    EXPECT_EQ(names, (std::vector<std::string>{"health", "Bullet", "NoTrace"}));
    EXPECT_EQ(symbols.size(), 3u);
}

TEST(ArtPalette, ExplosionOutlivesEachOfItsBursts) {
    const auto& e = art().explosion;
    ASSERT_FALSE(e.bursts.empty());
    for (const auto& b : e.bursts) {
        EXPECT_GT(b.settings.count, 0);
        // Strictly shorter, so each burst's particles have a lifetime that ends before the
        // explosion's own.
        EXPECT_LT(b.settings.lifetime, e.lifetime) << b.name;
        EXPECT_EQ(b.settings.end_color.a, 0.0f) << b.name << " fades out";
    }
}
