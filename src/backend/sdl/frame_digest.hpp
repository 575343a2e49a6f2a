#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>

namespace backend::sdl {

/// A running hash (64-bit FNV-1a) of what a frame is made from: two frames with the same
/// digest look the same, so the second need not be drawn. Only values without padding go in
/// (numbers, pointers, arrays of them), so that equal inputs give equal digests.
class FrameDigest {
public:
    template <class T>
    void add(const T& value) {
        static_assert(std::has_unique_object_representations_v<T> || std::is_floating_point_v<T>,
                      "only values whose bytes are all their own");
        add_bytes(&value, sizeof value);
    }
    template <class T>
    void add_span(std::span<const T> values) {
        static_assert(std::has_unique_object_representations_v<T> || std::is_floating_point_v<T>,
                      "only values whose bytes are all their own");
        add(values.size());
        add_bytes(values.data(), values.size_bytes());
    }
    void add_text(std::string_view text) {
        add(text.size());
        add_bytes(text.data(), text.size());
    }
    std::uint64_t value() const { return m_hash; }

private:
    void add_bytes(const void* data, std::size_t size);

    std::uint64_t m_hash = 14695981039346656037ull;
};

}  // namespace backend::sdl
