#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <vector>

namespace engine {

/// Room for a scene's objects, in blocks of places of one size that start on cache lines.
///
/// A battle makes and frees hundreds of trace dots a frame among tens of thousands that stay.
/// From the general heap each object lands wherever a free chunk is, its first line (what every
/// frame reads of it: parent, transform, flags) split across two cache lines, beside pieces of
/// unrelated things; here the first 64 bytes of an object are one line, and a freed place goes
/// to the next object, while it is still in the cache.
class ObjectStorage {
public:
    static constexpr std::size_t line = 64;

    explicit ObjectStorage(std::size_t object_size);
    ObjectStorage(const ObjectStorage&) = delete;
    ObjectStorage& operator=(const ObjectStorage&) = delete;

    /// Room for one object, uninitialised.
    void* take();
    /// Gives back the room of an object already destroyed.
    void give(void* place);

private:
    static constexpr std::size_t places_per_block = 256;
    struct BlockRelease {
        void operator()(std::byte* block) const { ::operator delete(block, std::align_val_t{line}); }
    };

    std::size_t m_place_size;
    std::vector<std::unique_ptr<std::byte, BlockRelease>> m_blocks;
    std::vector<void*> m_free;  // the last given is taken first
};

}  // namespace engine
