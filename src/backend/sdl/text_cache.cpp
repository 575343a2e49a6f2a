#include "backend/sdl/text_cache.hpp"

#include <algorithm>
#include <vector>

namespace backend::sdl {

const GpuTexture* TextCache::get(std::string_view text, int line_height, bool bold, engine::TextAlign align,
                                 TextureSides sides, std::uint64_t frame) {
    Key key{std::string(text), line_height, bold, align, sides};
    auto it = m_entries.find(key);
    if (it == m_entries.end()) {
        Entry entry;
        ++m_made;
        if (auto image = m_rasterizer.render(text, line_height, bold, align))
            // Sampled as what is drawn beside it is (one shader variant for the driver to
            // build), though drawn at its own size; a text in the scene may be seen smaller.
            entry.texture = GpuTexture::upload_padded(image->pixels, image->width, image->height,
                                                      TextureSampling{false, true}, sides);
        it = m_entries.emplace(std::move(key), std::move(entry)).first;
    }
    it->second.last_used = frame;
    return it->second.texture ? &*it->second.texture : nullptr;
}

void TextCache::evict(std::uint64_t frame, std::uint64_t max_idle) {
    std::erase_if(m_entries, [&](const auto& item) { return frame - item.second.last_used > max_idle; });
    if (m_entries.size() <= max_entries) return;
    std::vector<std::uint64_t> ages;
    ages.reserve(m_entries.size());
    for (const auto& [key, entry] : m_entries) ages.push_back(entry.last_used);
    auto middle = ages.begin() + static_cast<std::ptrdiff_t>(ages.size() / 2);
    std::nth_element(ages.begin(), middle, ages.end());
    std::uint64_t cutoff = *middle;
    std::erase_if(m_entries, [&](const auto& item) { return item.second.last_used < cutoff; });
}

}  // namespace backend::sdl
