/*
 * Checks that cached GPU copies follow the life of the objects they were made from. Touching an
 * object finds or makes its entry and notes the frame of its use; evicting then drops entries
 * whose object is freed or was last used too long ago. Plain integers take the place of GPU
 * handles, so no window is needed.
 */
#include "backend/sdl/gpu_cache.hpp"

#include <gtest/gtest.h>

#include <new>

#include "engine/render/mesh.hpp"

namespace {

using Cache = backend::sdl::GpuCache<engine::Mesh, int>;

TEST(GpuCache, ANewObjectAtAFreedObjectsAddressIsNotMistakenForIt) {
    // Both meshes live in the same storage, so they have the same address.
    alignas(engine::Mesh) unsigned char storage[sizeof(engine::Mesh)];
    // Ends the mesh's life but leaves its storage, in which the second mesh is then built.
    auto destroy = [](engine::Mesh* m) { m->~Mesh(); };
    Cache cache;
    auto first = std::shared_ptr<engine::Mesh>(new (storage) engine::Mesh, destroy);
    Cache::Entry& entry = cache.touch(first, 1);
    entry.gpu = 7;
    entry.version = first->geometry_version();
    first.reset();

    auto second = std::shared_ptr<engine::Mesh>(new (storage) engine::Mesh, destroy);
    Cache::Entry& again = cache.touch(second, 2);
    EXPECT_FALSE(again.gpu.has_value());
    EXPECT_EQ(again.version, 0u) << "the old upload must not be reused for a new mesh";
    EXPECT_EQ(cache.size(), 1u);
}

TEST(GpuCache, KeepsWhatIsDrawnAndFreesWhatIsGoneOrIdle) {
    Cache cache;
    auto drawn = std::make_shared<engine::Mesh>();
    auto idle = std::make_shared<engine::Mesh>();
    auto gone = std::make_shared<engine::Mesh>();
    cache.touch(drawn, 1).gpu = 1;
    cache.touch(idle, 1).gpu = 2;
    cache.touch(gone, 1).gpu = 3;
    EXPECT_EQ(cache.touch(drawn, 2).gpu, 1) << "the same object finds its entry";
    gone.reset();

    // At frame 5 the two live entries were last used 3 and 4 frames ago, within the limit of 10.
    cache.evict(5, 10);
    EXPECT_EQ(cache.size(), 2u) << "only the entry of the freed mesh goes at once";
    cache.touch(drawn, 20);
    // The idle mesh was last touched at frame 1, 19 frames ago; the drawn one just now.
    cache.evict(20, 10);
    EXPECT_EQ(cache.size(), 1u) << "an entry unused for longer than the limit goes";
    EXPECT_EQ(cache.touch(drawn, 21).gpu, 1);
}

}  // namespace
