#pragma once

#include <cstdint>
#include <functional>

namespace engine {

/// A handle to a scene object: a slot index and the generation of the object in that slot.
/// Index 0 is no object. Once the object is freed, the slot's generation moves on and every
/// handle to it reads as absent.
struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    explicit operator bool() const { return index != 0; }
    friend bool operator==(const ObjectId&, const ObjectId&) = default;
    friend auto operator<=>(const ObjectId&, const ObjectId&) = default;
};

}  // namespace engine

template <>
struct std::hash<engine::ObjectId> {
    std::size_t operator()(const engine::ObjectId& id) const noexcept {
        // Both halves in 64 bits first: where size_t has 32 (WebAssembly), a shift of a size_t by
        // 32 is undefined, and a hash that is not the same on every call loses map entries.
        return std::hash<std::uint64_t>{}((std::uint64_t{id.generation} << 32) | id.index);
    }
};
