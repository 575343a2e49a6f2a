#include "engine/core/block_pool.hpp"

#include <cstdlib>
#include <mutex>
#include <new>
#include <vector>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace engine {

namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool sanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool sanitized = true;
#else
constexpr bool sanitized = false;
#endif
#else
constexpr bool sanitized = false;
#endif

constexpr std::size_t run_bytes = std::size_t{64} * 1024;
// One huge page on the machines the game runs on.
constexpr std::size_t area_bytes = std::size_t{2} * 1024 * 1024;
static_assert(area_bytes % run_bytes == 0 && run_bytes % BlockPool::largest_block == 0);

// The areas every pool carves its runs from. Never destroyed: blocks may be given back while
// the program's statics are destroyed, and the list keeps the areas reachable for leak checkers.
class Areas {
public:
    char* take_run() {
        std::lock_guard lock(m_mutex);
        if (m_next == m_end) grow();
        char* run = m_next;
        m_next += run_bytes;
        return run;
    }

private:
    void grow() {
        void* area = std::aligned_alloc(area_bytes, area_bytes);
        if (area == nullptr) throw std::bad_alloc();
#ifdef __linux__
        // Only a hint: where huge pages are not to be had, the area works the same.
        madvise(area, area_bytes, MADV_HUGEPAGE);
#endif
        m_areas.push_back(area);
        m_next = static_cast<char*>(area);
        m_end = m_next + area_bytes;
    }

    std::mutex m_mutex;
    std::vector<void*> m_areas;
    char* m_next = nullptr;
    char* m_end = nullptr;
};

Areas& areas() {
    static Areas* const shared = new Areas;
    return *shared;
}

std::size_t size_class(std::size_t size) { return size == 0 ? 0 : (size - 1) / BlockPool::alignment; }

// Set up without code at the start of every thread and with nothing to destroy at its end, so
// that a block given back late in a thread's life still finds its pool.
constinit thread_local BlockPool thread_pool;

}  // namespace

void* BlockPool::allocate(std::size_t size) {
    if (size > largest_block) return ::operator new(size);
    const std::size_t k = size_class(size);
    if (FreeBlock* block = m_free[k]) {
        m_free[k] = block->next;
        return block;
    }
    const std::size_t bytes = (k + 1) * alignment;
    if (static_cast<std::size_t>(m_end[k] - m_next[k]) < bytes) {
        // What is left of the old run, less than one block, stays unused.
        m_next[k] = areas().take_run();
        m_end[k] = m_next[k] + run_bytes;
    }
    char* block = m_next[k];
    m_next[k] += bytes;
    return block;
}

void BlockPool::release(void* block, std::size_t size) noexcept {
    if (block == nullptr) return;
    if (size > largest_block) {
        ::operator delete(block);
        return;
    }
    const std::size_t k = size_class(size);
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = m_free[k];
    m_free[k] = freed;
}

void* pooled_allocate(std::size_t size) {
    if constexpr (sanitized) return ::operator new(size);
    return thread_pool.allocate(size);
}

void pooled_release(void* block, std::size_t size) noexcept {
    if constexpr (sanitized) {
        ::operator delete(block);
        return;
    }
    thread_pool.release(block, size);
}

}  // namespace engine
