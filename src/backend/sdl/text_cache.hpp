#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "backend/sdl/gpu_texture.hpp"
#include "backend/sdl/text_rasterizer.hpp"

namespace backend::sdl {

/// Textures of rendered texts, made on first use and freed once unused for a while, so that a
/// text that stays the same costs nothing per frame and a changing one (a counter) does not
/// pile up textures.
class TextCache {
public:
    explicit TextCache(TextRasterizer& rasterizer) : m_rasterizer(rasterizer) {}

    /// The texture of a text at a line height in pixels, or nullptr when it shows nothing. A
    /// text drawn with widgets gets sides that are never powers of two, as their images have; one
    /// in the scene sides that are, as the sprites drawn there have.
    const GpuTexture* get(std::string_view text, int line_height, bool bold, engine::TextAlign align,
                          TextureSides sides, std::uint64_t frame);
    /// Frees textures not used for `max_idle` frames.
    void evict(std::uint64_t frame, std::uint64_t max_idle);
    std::size_t size() const { return m_entries.size(); }
    /// Texts rendered and uploaded since the cache was made.
    std::size_t made() const { return m_made; }

    TextRasterizer& rasterizer() { return m_rasterizer; }

    /// Most textures kept at once: past it the least recently used half goes at the next evict.
    static constexpr std::size_t max_entries = 2048;

private:
    using Key = std::tuple<std::string, int, bool, engine::TextAlign, TextureSides>;
    struct Entry {
        std::optional<GpuTexture> texture;  // empty for a text with nothing to show
        std::uint64_t last_used = 0;
    };

    TextRasterizer& m_rasterizer;
    std::map<Key, Entry, std::less<>> m_entries;
    std::size_t m_made = 0;
};

}  // namespace backend::sdl
