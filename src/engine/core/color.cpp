/*
 * Turns colour text into a Color and measures how strongly two colours contrast. Text that starts
 * with '#' is read digit by digit and its length picks the layout; other text is lower-cased and
 * looked up in a name table. Whatever fits neither way gives nullopt. The contrast is computed
 * from the luminance of both colours, and nothing here keeps state between calls.
 */
#include "engine/core/color.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>

namespace engine {
namespace {

std::optional<int> hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    // std::tolower is undefined for negative values, which a plain char may hold, hence the detour
    // through unsigned char.
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return std::nullopt;
}

struct NamedColor {
    std::string_view name;
    Color color;
};

// The names must be in lower case, since the lookup compares them with lower-cased text.
constexpr std::array named_colors{
    NamedColor{"red", {1, 0, 0, 1}},         NamedColor{"cyan", {0, 1, 1, 1}},
    NamedColor{"blue", {0, 0, 1, 1}},        NamedColor{"darkblue", {0, 0, 160 / 255.0f, 1}},
    NamedColor{"lightblue", {173 / 255.0f, 216 / 255.0f, 230 / 255.0f, 1}},
    NamedColor{"purple", {128 / 255.0f, 0, 128 / 255.0f, 1}},
    NamedColor{"yellow", {1, 1, 0, 1}},      NamedColor{"lime", {0, 1, 0, 1}},
    NamedColor{"fuchsia", {1, 0, 1, 1}},     NamedColor{"magenta", {1, 0, 1, 1}},
    NamedColor{"white", {1, 1, 1, 1}},       NamedColor{"silver", {192 / 255.0f, 192 / 255.0f, 192 / 255.0f, 1}},
    NamedColor{"grey", {128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}},
    NamedColor{"gray", {128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}},
    NamedColor{"black", {0, 0, 0, 1}},       NamedColor{"orange", {1, 165 / 255.0f, 0, 1}},
    NamedColor{"brown", {165 / 255.0f, 42 / 255.0f, 42 / 255.0f, 1}},
    NamedColor{"maroon", {128 / 255.0f, 0, 0, 1}},
    NamedColor{"green", {0, 128 / 255.0f, 0, 1}},
    NamedColor{"olive", {128 / 255.0f, 128 / 255.0f, 0, 1}},
    NamedColor{"navy", {0, 0, 128 / 255.0f, 1}},
    NamedColor{"teal", {0, 128 / 255.0f, 128 / 255.0f, 1}},
    NamedColor{"aqua", {0, 1, 1, 1}},
};

}  // namespace

std::optional<Color> parse_html_color(std::string_view text) {
    if (text.empty()) return std::nullopt;
    if (text.front() != '#') {
        std::string lower(text);
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        for (const NamedColor& named : named_colors)
            if (named.name == lower) return named.color;
        return std::nullopt;
    }
    std::string_view digits = text.substr(1);
    std::array<int, 8> values{};
    // Stopping at eight keeps an overlong text from writing past the array; the switch on the
    // length then refuses it.
    for (std::size_t i = 0; i < digits.size() && i < values.size(); ++i) {
        std::optional<int> d = hex_digit(digits[i]);
        if (!d) return std::nullopt;
        values[i] = *d;
    }
    auto channel = [&](int hi, int lo) { return static_cast<float>(hi * 16 + lo) / 255.0f; };
    switch (digits.size()) {
        case 3:
            // Each short digit is doubled: in "#f80" the 8 becomes 8 * 16 + 8 = 136, just as "88"
            // would.
            return Color{channel(values[0], values[0]), channel(values[1], values[1]),
                         channel(values[2], values[2]), 1.0f};
        case 6:
            return Color{channel(values[0], values[1]), channel(values[2], values[3]),
                         channel(values[4], values[5]), 1.0f};
        case 8:
            return Color{channel(values[0], values[1]), channel(values[2], values[3]),
                         channel(values[4], values[5]), channel(values[6], values[7])};
        default:
            return std::nullopt;
    }
}

float relative_luminance(Color c) {
    // The sRGB curve is a straight line near black and a power above it.
    auto light = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * light(c.r) + 0.7152f * light(c.g) + 0.0722f * light(c.b);
}

float contrast_ratio(Color a, Color b) {
    const float la = relative_luminance(a);
    const float lb = relative_luminance(b);
    // Taking max and min makes the argument order irrelevant. The 0.05 keeps the divisor above
    // zero for black: white on black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

}  // namespace engine
