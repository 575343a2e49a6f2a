/*
 * Checks colour text in both directions, and the JSON that widgets write about themselves. Parsing
 * returns an optional: accepted forms are compared channel by channel, and malformed text must
 * give an empty result, not a default colour. The last test sets fields on several components of
 * one object and reads them back from the dump, where colours appear as eight-digit text.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/color.hpp"
#include "engine/widgets/ui_fixture.hpp"

namespace {

using engine::Color;
using engine::parse_html_color;

// The ASSERT returns from this helper alone, so an empty result is never dereferenced and the
// caller's loop still goes on to its other cases.
void expect_color(const std::optional<Color>& c, Color expected, const std::string& text) {
    ASSERT_TRUE(c.has_value()) << text;
    EXPECT_NEAR(c->r, expected.r, 1e-6f) << text;
    EXPECT_NEAR(c->g, expected.g, 1e-6f) << text;
    EXPECT_NEAR(c->b, expected.b, 1e-6f) << text;
    EXPECT_NEAR(c->a, expected.a, 1e-6f) << text;
}

TEST(HtmlColor, ReadsHexFormsAndNames) {
    struct Case {
        const char* text;
        Color expected;
    };
    // Six digits imply alpha 1, and the short form doubles each digit: "#F80" is FF, 88, 00, so
    // its green is 136, not 128. Letter case does not matter in digits or names.
    const Case cases[] = {
        {"#FF8000", {1.0f, 128 / 255.0f, 0.0f, 1.0f}},
        {"#ff8000", {1.0f, 128 / 255.0f, 0.0f, 1.0f}},
        {"#FF800080", {1.0f, 128 / 255.0f, 0.0f, 128 / 255.0f}},
        {"#00000000", {0.0f, 0.0f, 0.0f, 0.0f}},
        {"#F80", {1.0f, 136 / 255.0f, 0.0f, 1.0f}},
        {"red", {1.0f, 0.0f, 0.0f, 1.0f}},
        {"White", {1.0f, 1.0f, 1.0f, 1.0f}},
        {"orange", {1.0f, 165 / 255.0f, 0.0f, 1.0f}},
    };
    for (const Case& c : cases) expect_color(parse_html_color(c.text), c.expected, c.text);
}

TEST(HtmlColor, GarbageReadsAsNothing) {
    // Lengths other than 3, 6 and 8 digits are refused, the hash is required for digits, and
    // spaces are not trimmed.
    for (const char* text : {"", "#", "#12", "#1234", "#12345", "#1234567", "#123456789", "#GGHHII", "#12 456",
                             "FF8000", "reddish", " red", "#FF8000 "})
        EXPECT_FALSE(parse_html_color(text).has_value()) << '"' << text << '"';
}

TEST(HtmlColor, DumpShowsColoursAsRgbaTextAndWidgetState) {
    EXPECT_EQ(engine::to_html_color(*parse_html_color("#FF8000")), "#FF8000FF");
    EXPECT_EQ(engine::to_html_color(Color{0.0f, 0.0f, 0.0f, 0.0f}), "#00000000");
    // Channels are clamped to 0..1 before they are scaled: 2 gives FF and -1 gives 00. Then 0.5 *
    // 255 = 127.5 rounds up to 128, which is 80 in hex.
    EXPECT_EQ(engine::to_html_color(Color{2.0f, -1.0f, 0.5f, 1.0f}), "#FF0080FF");

    test::UiFixture ui;
    engine::SceneObject& object = ui.button("Next", ui.canvas(), engine::vec2(0.0f));
    object.get<engine::Button>().interactable = false;
    object.add<engine::Image>().color = Color{0.0f, 1.0f, 0.0f, 0.5f};
    object.add<engine::Text>().text = "Next level";
    object.add<engine::Toggle>().is_on = true;
    engine::Json out = engine::Json::object();
    // Each component writes into an entry keyed by its type name, so the components of one object
    // do not overwrite each other's fields.
    for (const auto& c : object.components()) c->dump_fields(out[c->type_name()]);
    EXPECT_EQ(out["Button"]["interactable"], false);
    EXPECT_EQ(out["Image"]["color"], "#00FF0080");
    EXPECT_EQ(out["Text"]["text"], "Next level");
    EXPECT_EQ(out["Toggle"]["is_on"], true);
}

}  // namespace
