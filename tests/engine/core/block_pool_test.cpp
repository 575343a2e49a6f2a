/*
 * Checks the block pool at the edges of its sizes and across threads. The first test fills 300
 * blocks of one size with a byte pattern, reads them back, then releases them and allocates again
 * to see the same addresses return. The second uses the shared allocate and release functions from
 * two threads that run one after the other.
 */
#include "engine/core/block_pool.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

namespace {

using engine::BlockPool;

// Enough blocks of the largest size to fill several runs.
constexpr int blocks_per_size = 300;

TEST(BlockPool, GivesSeparateAlignedBlocksAndReusesThoseGivenBack) {
    BlockPool pool;
    for (const std::size_t size : {std::size_t{1}, std::size_t{16}, std::size_t{17}, std::size_t{200},
                                   BlockPool::largest_block, BlockPool::largest_block + 1}) {
        SCOPED_TRACE(size);
        std::vector<unsigned char*> blocks;
        for (int i = 0; i < blocks_per_size; ++i) {
            auto* block = static_cast<unsigned char*>(pool.allocate(size));
            ASSERT_EQ(reinterpret_cast<std::uintptr_t>(block) % BlockPool::alignment, 0u);
            // The fill is the low byte of the index: block 255 holds 255 and block 256 holds 0
            // again.
            std::memset(block, i & 0xff, size);
            blocks.push_back(block);
        }
        // A block that overlapped another would have been overwritten by it.
        for (int i = 0; i < blocks_per_size; ++i)
            for (std::size_t b = 0; b < size; ++b) ASSERT_EQ(blocks[i][b], i & 0xff) << "block " << i;
        for (unsigned char* block : blocks) pool.release(block, size);
        if (size > BlockPool::largest_block) continue;  // the general heap's, not the pool's
        const std::set<unsigned char*> given_back(blocks.begin(), blocks.end());
        // Taken by reference so that the new pointers replace the old ones and the last loop
        // releases what is really held.
        for (unsigned char*& block : blocks) {
            block = static_cast<unsigned char*>(pool.allocate(size));
            EXPECT_TRUE(given_back.count(block)) << "a new block while given-back ones wait";
        }
        for (unsigned char* block : blocks) pool.release(block, size);
    }
}

TEST(BlockPool, BlockTakenOnOneThreadMayBeGivenBackOnAnother) {
    constexpr std::size_t size = 48;
    std::vector<void*> blocks(64);
    std::thread taker([&] {
        for (void*& block : blocks) std::memset(block = engine::pooled_allocate(size), 1, size);
    });
    // Joining before the next thread starts orders its reads after these writes, so the vector
    // needs no lock.
    taker.join();
    std::thread giver([&] {
        for (void* block : blocks) engine::pooled_release(block, size);
        // The blocks now serve this thread.
        for (void*& block : blocks) std::memset(block = engine::pooled_allocate(size), 2, size);
        for (void* block : blocks) engine::pooled_release(block, size);
    });
    giver.join();
}

}  // namespace
