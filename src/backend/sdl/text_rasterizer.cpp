/*
 * Turns UTF-8 text into tightly packed RGBA images, and measures it, with SDL_ttf. The constructor
 * starts the library, finds the font files and learns from one probe how many pixels of line
 * height a point gives. Rendering and measuring then both ask font() for an open font of the
 * matching point size, which it keeps for later calls. If the start fails, the regular path stays
 * empty and those calls return nothing.
 */
#include "backend/sdl/text_rasterizer.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "backend/sdl/font_files.hpp"
#include "engine/core/log.hpp"

namespace backend::sdl {

namespace {

// Font heights are whole pixels, so probing at a large size makes the rounding weigh little in the
// ratio.
constexpr int reference_points = 64;
constexpr int min_points = 4;
constexpr int max_points = 512;
// Fonts open at once; sizes come from the screen's height and the widgets, so only a few are
// ever in use, but a window resized step by step must not open one per step for ever.
constexpr std::size_t max_open_fonts = 48;

}  // namespace

TextRasterizer::TextRasterizer(engine::Log& log) : m_log(log) {
    if (TTF_Init() != 0) {
        m_log.error(std::string("text: SDL_ttf does not start (") + TTF_GetError() + "); texts are not drawn");
        return;
    }
    // Set before the font search, so the destructor balances TTF_Init even when no font is found.
    m_ttf_ready = true;
    FontFiles files = find_font_files();
    if (files.regular.empty()) {
        m_log.error("text: " + files.missing_hint + ". Texts are not drawn");
        return;
    }
    const std::string& regular = files.regular;
    const std::string& bold = files.bold;
    TTF_Font* probe = TTF_OpenFont(regular.c_str(), reference_points);
    if (probe == nullptr) {
        m_log.error("text: cannot open the font " + regular + " (" + TTF_GetError() + "); texts are not drawn");
        return;
    }
    m_height_per_point = static_cast<float>(TTF_FontHeight(probe)) / static_cast<float>(reference_points);
    TTF_CloseFont(probe);
    // From here on ok() is true, so this comes only after the file has proved to open.
    m_regular_path = regular;
    // Equal paths also tell font() that there is no separate bold face.
    m_bold_path = bold.empty() ? regular : bold;
    m_log.debug("text: font " + m_regular_path + ", bold " + m_bold_path);
}

TextRasterizer::~TextRasterizer() {
    // Fonts have to be closed while the library is still running, so before TTF_Quit.
    for (auto& [key, f] : m_fonts) TTF_CloseFont(f);
    if (m_ttf_ready) TTF_Quit();
}

// The font stays owned by m_fonts. A later call may close it to make room, so callers use the
// pointer at once and don't keep it.
TTF_Font* TextRasterizer::font(int line_height, bool bold) {
    if (!ok()) return nullptr;
    // If the probe was 75 pixels high, a point gives about 1.17, and a line height of 28 becomes
    // 24 points. Heights that round to the same size share a font.
    int points = std::clamp(static_cast<int>(std::lround(static_cast<float>(line_height) / m_height_per_point)),
                            min_points, max_points);
    auto key = std::make_pair(points, bold);
    if (auto it = m_fonts.find(key); it != m_fonts.end()) return it->second;
    // All fonts go at once, not the oldest; sizes still in use are opened again when next asked
    // for.
    if (m_fonts.size() >= max_open_fonts) {
        for (auto& [k, f] : m_fonts) TTF_CloseFont(f);
        m_fonts.clear();
    }
    TTF_Font* opened = TTF_OpenFont((bold ? m_bold_path : m_regular_path).c_str(), points);
    if (opened == nullptr) {
        m_log.error(std::string("text: cannot open the font at ") + std::to_string(points) + " points (" +
                    TTF_GetError() + ")");
        // Failures aren't remembered, so the next call for this size tries again and logs again.
        return nullptr;
    }
    // The bold face may be missing (then the regular file is used): let FreeType embolden it.
    if (bold && m_bold_path == m_regular_path) TTF_SetFontStyle(opened, TTF_STYLE_BOLD);
    TTF_SetFontHinting(opened, TTF_HINTING_LIGHT);
    m_fonts.emplace(key, opened);
    return opened;
}

std::optional<TextImage> TextRasterizer::render(std::string_view utf8, int line_height, bool bold,
                                                engine::TextAlign align) {
    if (utf8.empty() || line_height <= 0) return std::nullopt;
    TTF_Font* f = font(line_height, bold);
    if (f == nullptr) return std::nullopt;
    // Lines are measured before rendering so that a huge text never allocates a huge surface.
    std::string text(utf8);
    int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    // Multiplied as long long, so that a very large number of lines cannot overflow int before the
    // comparison.
    if (static_cast<long long>(lines) * TTF_FontLineSkip(f) > max_image_side) return std::nullopt;
    std::size_t start = 0;
    // For "ab\nc" the starts are 0 and 3, then 5 ends the loop. A text ending in a line break
    // passes through once more with an empty line, which is not measured.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        int w = 0;
        int h = 0;
        std::string line = text.substr(start, end - start);
        if (!line.empty() && (TTF_SizeUTF8(f, line.c_str(), &w, &h) != 0 || w > max_image_side))
            return std::nullopt;
        start = end + 1;
    }
    // The alignment is a setting of the shared font, so it is set for each render and not left
    // from the last text.
    TTF_SetFontWrappedAlign(f, align == engine::TextAlign::left    ? TTF_WRAPPED_ALIGN_LEFT
                               : align == engine::TextAlign::right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                   : TTF_WRAPPED_ALIGN_CENTER);
    SDL_Color white{255, 255, 255, 255};
    // Wrap length 0: lines break at "\n" only.
    SDL_Surface* rendered = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white, 0);
    if (rendered == nullptr) return std::nullopt;  // nothing visible, e.g. only line breaks
    // RGBA32 means the bytes lie in the order R, G, B, A on any byte order, as the four-byte
    // pixels of TextImage need.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (rgba == nullptr) return std::nullopt;
    TextImage image;
    image.width = rgba->w;
    image.height = rgba->h;
    image.pixels.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    // Copied row by row because a surface's pitch may exceed its width times 4, while the image
    // has no padding: a row 3 pixels wide takes 12 bytes.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(image.pixels.data() + static_cast<std::size_t>(y) * rgba->w * 4,
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

// Line breaks are not split here as in render(). Empty text, a missing font and a failed
// measurement all give 0.
int TextRasterizer::measure(std::string_view utf8, int line_height, bool bold) {
    if (utf8.empty()) return 0;
    TTF_Font* f = font(line_height, bold);
    if (f == nullptr) return 0;
    int w = 0;
    int h = 0;
    // A string_view need not end in a null character, which SDL_ttf needs, hence the copy.
    if (TTF_SizeUTF8(f, std::string(utf8).c_str(), &w, &h) != 0) return 0;
    return w;
}

}  // namespace backend::sdl
