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
        // Through 64 bits whatever the width of size_t (32 on WebAssembly): shifting a 32-bit
        // size_t by 32 is undefined, and a plain narrowing would drop the generation.
        const std::uint64_t key = (std::uint64_t{id.generation} << 32) | id.index;
        if constexpr (sizeof(std::size_t) >= sizeof(std::uint64_t)) return static_cast<std::size_t>(key);
        else return static_cast<std::size_t>(key ^ (key >> 32));
    }
};
