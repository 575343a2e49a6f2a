#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

/// Room for a scene's objects, in blocks of places of one size.
///
/// A battle makes and frees hundreds of trace dots a frame among tens of thousands that stay.
/// From the general heap each object lands wherever a free chunk is, beside pieces of unrelated
/// things; here objects lie side by side, and a freed place goes to the next object, while it is
/// still in the cache.
class ObjectStorage {
public:
    explicit ObjectStorage(std::size_t object_size);
    ObjectStorage(const ObjectStorage&) = delete;
    ObjectStorage& operator=(const ObjectStorage&) = delete;

    /// Room for one object, uninitialised.
    void* take();
    /// Gives back the room of an object already destroyed.
    void give(void* place);

private:
    static constexpr std::size_t places_per_block = 256;

    std::size_t m_place_size;
    std::vector<std::unique_ptr<std::byte[]>> m_blocks;
    std::vector<void*> m_free;  // the last given is taken first
};

}  // namespace engine
