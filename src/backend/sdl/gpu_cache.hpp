#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>

namespace backend::sdl {

/// GPU copies of engine objects (meshes, textures), keyed by the engine object's address and
/// checked through a weak pointer, so that a new object born at a freed one's address is never
/// mistaken for it. Entries remember the versions they were made from and the frame they were
/// last drawn in; evict() frees those whose object is gone or that went unused for a while.
template <class Source, class Gpu>
class GpuCache {
public:
    struct Entry {
        std::weak_ptr<const Source> source;
        std::optional<Gpu> gpu;  // empty when the object could not be uploaded
        std::uint32_t version = 0;
        std::uint32_t second_version = 0;
        std::uint64_t last_used = 0;
    };

    /// The entry of a live object, made empty (version 0) the first time it is seen or when the
    /// entry at its address belonged to an object that is gone. Marks it used in `frame`.
    Entry& touch(const std::shared_ptr<const Source>& source, std::uint64_t frame) {
        auto [it, inserted] = m_entries.try_emplace(source.get());
        Entry& entry = it->second;
        if (!inserted && entry.source.expired()) entry = Entry{};
        if (entry.source.expired()) entry.source = source;
        entry.last_used = frame;
        return entry;
    }

    /// Frees entries whose object is gone, and those not used for more than `max_idle` frames.
    void evict(std::uint64_t frame, std::uint64_t max_idle) {
        std::erase_if(m_entries, [&](const auto& item) {
            const Entry& e = item.second;
            return e.source.expired() || frame - e.last_used > max_idle;
        });
    }

    std::size_t size() const { return m_entries.size(); }
    void clear() { m_entries.clear(); }

private:
    std::unordered_map<const Source*, Entry> m_entries;
};

}  // namespace backend::sdl
