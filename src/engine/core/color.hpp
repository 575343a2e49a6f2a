#pragma once

#include <optional>
#include <string_view>

namespace engine {

/// An RGBA colour with components from 0 to 1.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    friend bool operator==(const Color&, const Color&) = default;
};

/// Reads an HTML colour: "#RGB", "#RRGGBB", "#RRGGBBAA" or a colour name ("red", "white",
/// "orange", …). Nothing when the text is none of these.
std::optional<Color> parse_html_color(std::string_view text);

/// How bright a colour looks, from 0 (black) to 1 (white): its sRGB components decoded to light
/// and weighted by the eye's sensitivity. Alpha is left out.
float relative_luminance(Color c);
/// How far apart two colours stand for reading, from 1 (the same) to 21 (black on white); text
/// reads comfortably from 4.5.
float contrast_ratio(Color a, Color b);

}  // namespace engine
