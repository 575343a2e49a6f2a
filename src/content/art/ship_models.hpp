#pragma once

#include <string>
#include <vector>

#include "engine/render/mesh.hpp"

namespace content::art {

/// The meshes of one ship design, one per material: the coloured hull, the dark metal trim,
/// the glass canopy and the additive engine flames. All four share the ship's origin.
struct ShipMeshes {
    engine::MeshPtr hull;
    engine::MeshPtr trim;
    engine::MeshPtr canopy;
    engine::MeshPtr flames;
};

/// The playable ship designs, in catalogue order.
enum class ShipDesign { falcon, manta, bastion };
inline constexpr int ship_design_count = 3;

/// A playable ship in the axes a player ship is placed with: nose along local −y, top along
/// local −z (so Euler angles (90, −90, h) face field heading h), within 3 units of its origin.
ShipMeshes player_ship_meshes(ShipDesign design);

/// The computer's ship: nose along local +z, top along +y (placed with Euler (0, −90, 0) it
/// faces −x), within 3 units of its origin. Forked prongs and forward-swept blades make it
/// read as hostile at a glance.
ShipMeshes enemy_ship_meshes();

/// The axes a player ship is built in: design x right, y up, z forward become −x, −z, −y.
glm::mat3 player_ship_frame();

}  // namespace content::art
