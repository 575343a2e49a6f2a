#pragma once

#include <cstddef>

namespace engine {

/// Memory for the small things a battle makes by the hundred thousand and walks every frame:
/// scene objects, components, the physics library's tree nodes and proxies.
///
/// Blocks of one size lie together in runs, and the runs in large areas that the system is asked
/// to back with huge pages. Spread over the general heap among the trace dots, a frame's walk over
/// a thousand shots meets a new memory page at nearly every step; past a few hundred shots the page
/// lookups then cost more than the work. Memory given back is kept for the next block of its size;
/// the areas are shared by every pool and never returned to the system.
///
/// A pool is not shared between threads: every thread takes its blocks from its own (see
/// pooled_allocate), so that taking and giving back a block needs no lock.
class BlockPool {
public:
    /// Blocks up to this size come from the pool; larger requests go to the general heap.
    static constexpr std::size_t largest_block = 1024;
    /// Every block is aligned to this, as the general heap aligns.
    static constexpr std::size_t alignment = alignof(std::max_align_t);

    /// At least `size` bytes. Throws std::bad_alloc when memory runs out.
    void* allocate(std::size_t size);
    /// Gives back a block that allocate(size) of this pool or of another returned, with the same
    /// size. Null does nothing.
    void release(void* block, std::size_t size) noexcept;

private:
    static constexpr std::size_t size_classes = largest_block / alignment;
    struct FreeBlock {
        FreeBlock* next;
    };

    // Plain data: a thread's pool is set up before the thread runs and leaves nothing to destroy.
    FreeBlock* m_free[size_classes] = {};
    char* m_next[size_classes] = {};
    char* m_end[size_classes] = {};
};

/// The calling thread's pool. Under the address or thread sanitizer every block comes from the
/// general heap instead, so that their checks of freed, overrun and leaked memory see it.
/// A block may be given back on another thread than the one that took it.
void* pooled_allocate(std::size_t size);
void pooled_release(void* block, std::size_t size) noexcept;

}  // namespace engine
