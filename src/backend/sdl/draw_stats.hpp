#pragma once

#include <cstdint>

namespace backend::sdl {

/// What one drawn frame cost the GPU, counted by the renderer as it issues the calls.
struct DrawStats {
    int draw_calls = 0;
    /// Mesh instances drawn (every MeshRenderer counts one).
    int mesh_instances = 0;
    int particles = 0;
    int widgets = 0;
    int uploads = 0;  // meshes, colour buffers, textures and texts sent to the GPU this frame
    /// Processor time of this thread inside the GL calls that make the driver work (see in_driver).
    double driver_ms = 0.0;
};

}  // namespace backend::sdl
