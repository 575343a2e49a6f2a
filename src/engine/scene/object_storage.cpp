#include "engine/scene/object_storage.hpp"

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace engine {

namespace {

// A free place is poisoned, so that the address sanitizer still sees a freed object used.
void poison(void* place, std::size_t size) {
#if defined(__SANITIZE_ADDRESS__)
    ASAN_POISON_MEMORY_REGION(place, size);
#else
    (void)place;
    (void)size;
#endif
}

void unpoison(void* place, std::size_t size) {
#if defined(__SANITIZE_ADDRESS__)
    ASAN_UNPOISON_MEMORY_REGION(place, size);
#else
    (void)place;
    (void)size;
#endif
}

}  // namespace

// Every place as aligned as the heap aligns what it hands out.
ObjectStorage::ObjectStorage(std::size_t object_size)
    : m_place_size((object_size + alignof(std::max_align_t) - 1) / alignof(std::max_align_t) *
                   alignof(std::max_align_t)) {}

void* ObjectStorage::take() {
    if (m_free.empty()) {
        std::byte* block = m_blocks.emplace_back(new std::byte[m_place_size * places_per_block]).get();
        poison(block, m_place_size * places_per_block);
        for (std::size_t i = places_per_block; i-- > 0;) m_free.push_back(block + i * m_place_size);
    }
    void* place = m_free.back();
    m_free.pop_back();
    unpoison(place, m_place_size);
    return place;
}

void ObjectStorage::give(void* place) {
    poison(place, m_place_size);
    m_free.push_back(place);
}

}  // namespace engine
