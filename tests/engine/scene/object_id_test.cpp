#include <gtest/gtest.h>

#include <unordered_set>

#include "engine/scene/object_id.hpp"

namespace {

// Slots are reused with a new generation: handles that differ in either part must not collide,
// and the generation must count whatever the width of size_t.
TEST(ObjectId, HandlesOfOneSlotOrOneGenerationHashApart) {
    std::unordered_set<std::size_t> hashes;
    const std::uint32_t parts[] = {0u, 1u, 2u, 0xFFFFu, 0x10000u, 0xFFFFFFFFu};
    for (std::uint32_t index : parts)
        for (std::uint32_t generation : parts)
            hashes.insert(std::hash<engine::ObjectId>{}(engine::ObjectId{index, generation}));
    EXPECT_EQ(hashes.size(), std::size(parts) * std::size(parts));
}

}  // namespace
