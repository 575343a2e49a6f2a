/*
 * Turns palette texts and colour numbers into engine::Color values and does simple arithmetic on
 * them. A colour number passes through ship_color_text and then palette_color.
 */
#include "content/art/palette.hpp"

#include "engine/core/assert.hpp"

namespace content::art {

engine::Color palette_color(std::string_view text) {
    auto parsed = engine::parse_html_color(text);
    ENGINE_ASSERT(parsed.has_value(), "palette colours are #RRGGBB texts");
    return *parsed;
}

engine::Color ship_color(int color_number) { return palette_color(ship_color_text(color_number)); }

std::string_view ship_color_text(int color_number) {
    int i = color_number % ship_color_count;
    // The remainder keeps the sign of the number: -1 stays -1 and becomes 5 here, while 7 has
    // already become 1.
    if (i < 0) i += ship_color_count;
    return ship_color_texts[static_cast<std::size_t>(i)];
}

engine::Color lighten(engine::Color c, float amount) {
    return {c.r + (1.0f - c.r) * amount, c.g + (1.0f - c.g) * amount, c.b + (1.0f - c.b) * amount, c.a};
}

engine::Color scaled(engine::Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

}  // namespace content::art
