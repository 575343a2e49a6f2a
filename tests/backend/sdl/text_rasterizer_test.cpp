/*
 * Renders short texts with the rasterizer and judges the images by their alpha bytes, since the
 * ink itself is plain white. The helpers measure where ink starts and how much there is, so the
 * tests can compare two renderings instead of matching exact pixels. They need the DejaVu Sans
 * font to be installed.
 */
#include "backend/sdl/text_rasterizer.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.hpp"

namespace {

using backend::sdl::TextImage;
using backend::sdl::TextRasterizer;

// Rows (from the top) that have any coverage.
int first_inked_row(const TextImage& image) {
    // Pixels are four bytes with alpha last: in an image 10 wide, x = 2, y = 1 is pixel 12, whose
    // alpha is byte 51. Alpha of 64 or less counts as blank, which skips faint edges.
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.pixels[static_cast<std::size_t>((y * image.width + x) * 4 + 3)] > 64) return y;
    // A blank image gives its height, one past the last row.
    return image.height;
}

int inked_pixels(const TextImage& image) {
    int n = 0;
    // Starting at 3 and stepping by 4 visits the alpha bytes alone.
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) n += image.pixels[i] > 64 ? 1 : 0;
    return n;
}

class TextRasterizerTest : public testing::Test {
protected:
    // Must stay declared before text, which is constructed with it.
    engine::Log log;
    TextRasterizer text{log};
};

TEST_F(TextRasterizerTest, FindsTheSansFont) {
    ASSERT_TRUE(text.ok()) << "install fonts-dejavu-core";
    EXPECT_NE(text.font_path().find("DejaVuSans"), std::string::npos) << text.font_path();
}

TEST_F(TextRasterizerTest, SpanishAccentsAreDrawn) {
    ASSERT_TRUE(text.ok());
    auto plain = text.render("Mision", 40, false, engine::TextAlign::left);
    auto accented = text.render("Misión", 40, false, engine::TextAlign::left);
    ASSERT_TRUE(plain && accented);
    EXPECT_GT(inked_pixels(*accented), inked_pixels(*plain)) << "the accent adds ink";
    auto o = text.render("o", 40, false, engine::TextAlign::left);
    auto o_acute = text.render("ó", 40, false, engine::TextAlign::left);
    // Rows count from the top, so smaller is higher: the accent must start at least five rows
    // above the plain letter.
    EXPECT_LT(first_inked_row(*o_acute), first_inked_row(*o) - 4) << "the accent sits above the letter";
    for (const char* word : {"¡Victoria!", "Español", "ñ", "¿Qué?"}) {
        auto image = text.render(word, 40, false, engine::TextAlign::center);
        ASSERT_TRUE(image) << word;
        EXPECT_GT(inked_pixels(*image), 40) << word;
    }
}

TEST_F(TextRasterizerTest, LinesHaveTheAskedHeightAndWhiteInk) {
    ASSERT_TRUE(text.ok());
    auto one = text.render("Jugar", 30, false, engine::TextAlign::center);
    auto two = text.render("Jugar\nOtra vez", 30, true, engine::TextAlign::center);
    ASSERT_TRUE(one && two);
    EXPECT_NEAR(one->height, 30, 2);
    EXPECT_NEAR(two->height, 2 * one->height, 8);
    EXPECT_GT(text.measure("Otra vez", 30, true), one->width);
    for (std::size_t i = 0; i < one->pixels.size(); i += 4)
        if (one->pixels[i + 3] > 0) {
            ASSERT_EQ(one->pixels[i], 255) << "colour comes from the widget, not the image";
        }
}

TEST_F(TextRasterizerTest, NothingToShowGivesNoImage) {
    ASSERT_TRUE(text.ok());
    EXPECT_FALSE(text.render("", 30, false, engine::TextAlign::left));
    EXPECT_FALSE(text.render("a", 0, false, engine::TextAlign::left));
    // Thousands of lines would make an image too tall for any texture: refused before drawing.
    EXPECT_FALSE(text.render(std::string(20000, '\n') + "x", 30, false, engine::TextAlign::left));
    // One line can be too wide as well: 5000 wide letters without a break.
    EXPECT_FALSE(text.render(std::string(5000, 'W'), 40, false, engine::TextAlign::left));
}

}  // namespace
