#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/widgets/widgets.hpp"

struct _TTF_Font;

namespace engine {
class Log;
}

namespace backend::sdl {

/// Text rendered to an image: white, with coverage in alpha, rows from the top.
struct TextImage {
    std::vector<std::uint8_t> pixels;  // width × height × 4, straight alpha
    int width = 0;
    int height = 0;
};

/// Renders UTF-8 text with SDL_ttf in the system's sans font, found through fontconfig
/// (DejaVu Sans, its bold face for bold text). Sizes are line heights in pixels. Without a
/// font it renders nothing and says so once in the log.
class TextRasterizer {
public:
    explicit TextRasterizer(engine::Log& log);
    ~TextRasterizer();
    TextRasterizer(const TextRasterizer&) = delete;
    TextRasterizer& operator=(const TextRasterizer&) = delete;

    bool ok() const { return !m_regular_path.empty(); }
    /// The font file in use, empty without one.
    const std::string& font_path() const { return m_regular_path; }

    /// The text at a line height, lines broken at "\n" and aligned; nothing for an empty text,
    /// a text with nothing to show, or one too large for a texture.
    std::optional<TextImage> render(std::string_view utf8, int line_height, bool bold, engine::TextAlign align);
    /// Width in pixels of one line of text.
    int measure(std::string_view utf8, int line_height, bool bold);

    /// Largest image side render() produces.
    static constexpr int max_image_side = 8192;

private:
    _TTF_Font* font(int line_height, bool bold);

    engine::Log& m_log;
    bool m_ttf_ready = false;
    std::string m_regular_path;
    std::string m_bold_path;
    float m_height_per_point = 1.0f;  // line height of one point of the regular face
    std::map<std::pair<int, bool>, _TTF_Font*> m_fonts;  // by point size and boldness
};

}  // namespace backend::sdl
