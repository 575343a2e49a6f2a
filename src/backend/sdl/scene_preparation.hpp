#pragma once

#include <cstdint>
#include <future>
#include <limits>
#include <memory>
#include <vector>

#include "backend/sdl/gpu_texture.hpp"

namespace engine {
class Scene;
struct Texture;
}  // namespace engine

namespace backend::sdl {

/// Keeps a scene off the screen until its first frame would be complete. A freshly loaded scene
/// has not run its start steps yet (its texts still show their keys, its planets and ships are
/// not built); after them, the lazy textures it shows (the sky, the planets' surfaces, images)
/// are painted on other threads. The frame loop holds the game still while they paint, so that
/// the first frame the player sees is the scene's first frame, whole, and no later frame stalls
/// to paint what it shows for the first time. The same threads make each picture's levels
/// for the GPU, so that the renderer only has them to upload.
class ScenePreparation {
public:
    /// A texture painted ahead, with its levels for the GPU as made from `version`.
    struct Painted {
        std::shared_ptr<engine::Texture> texture;
        std::uint32_t version = 0;
        TextureLevels levels;
    };

    ScenePreparation() = default;
    ~ScenePreparation();
    ScenePreparation(const ScenePreparation&) = delete;
    ScenePreparation& operator=(const ScenePreparation&) = delete;

    /// Whether `scene` may be drawn now. Starts painting what a new scene shows the first time
    /// it is asked after the scene's start steps.
    bool ready(engine::Scene& scene);
    /// Whether the game should wait rather than step: the scene has started and its textures
    /// are still being painted.
    bool holds_back(engine::Scene& scene) { return started(scene) && !ready(scene); }
    /// True once for each load of a scene, after its start steps, with its painting begun:
    /// the moment to rehearse its first frame, side by side with the painting.
    bool take_rehearsal(engine::Scene& scene);
    /// Paints what is left on this thread too and waits for the rest (a screenshot, which
    /// cannot wait for the loop).
    void finish(engine::Scene& scene);
    /// The textures painted ahead since the last call, once each.
    std::vector<Painted> take_painted();

    /// Whether `scene` has run its first frame, and with it its start steps.
    static bool started(const engine::Scene& scene);

private:
    void begin(engine::Scene& scene);
    /// Takes the result of painting `i`, which has ended.
    void collect(std::size_t i);
    void join();

    std::uint64_t m_prepared_load = std::numeric_limits<std::uint64_t>::max();
    std::uint64_t m_rehearsed_load = std::numeric_limits<std::uint64_t>::max();
    std::vector<std::shared_ptr<engine::Texture>> m_waiting;
    std::vector<std::future<void>> m_painting;  // of m_waiting's textures, in order
    std::vector<Painted> m_made;                // by m_painting, slot by slot
    std::vector<Painted> m_painted;             // not taken yet
};

}  // namespace backend::sdl
