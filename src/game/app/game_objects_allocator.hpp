#pragma once

#include <string>
#include <vector>

#include "engine/audio/sound_clip.hpp"
#include "engine/core/math.hpp"
#include "engine/render/material.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/object_template.hpp"

namespace game {

/// One colour variant of a ship class; the index in its class is the colour number.
struct Spaceship {
    std::string Color;  // "#RRGGBB"
    engine::ObjectTemplate Game_Model;
};

/// One ship class.
struct SpaceshipClass {
    std::string Name;
    bool Playable = true;
    /// Characteristics; each backslash + n marks a line break.
    std::string Description;
    engine::vec3 Showcase_Position{0.0f};
    std::vector<Spaceship> Spaceships;
};

struct Bullet {
    std::string Color;
    engine::ObjectTemplate Game_Model;
};

struct BulletClass {
    std::string Name;
    std::vector<Bullet> Bullets;  // indexed by colour number
};

struct ObstacleType {
    std::string Obstacle_Type;
    /// The planet template; its first child holds the renderer whose material is replaced.
    engine::ObjectTemplate Obstacle_Model;
    std::vector<engine::MaterialPtr> Materials;
};

struct PowerUpType {
    std::string Name;
    engine::ObjectTemplate Game_Model;
};

/// The battle pieces again in the colour-blind safe colours, indexed as the ordinary ones: ships
/// by class then colour number, shots and traces by colour number. The computer's ship fires
/// shots of a colour of its own, which leave `Computer_Trace`.
struct SafeColours {
    std::vector<std::vector<Spaceship>> Spaceships;
    std::vector<engine::ObjectTemplate> Bullets;
    std::vector<engine::ObjectTemplate> Traces;
    std::vector<engine::ObjectTemplate> Ring_Traces;
    engine::ObjectTemplate Enemy_Spaceship;
    engine::ObjectTemplate Computer_Trace;
};

/// The catalogue of everything the game clones into scenes or shows. Plain data, set up with
/// the application and never written at run time.
class GameObjectsAllocator final : public engine::ComponentOf<GameObjectsAllocator> {
public:
    std::vector<SpaceshipClass> Spaceship_Classes;
    std::vector<BulletClass> Bullet_Classes;
    std::vector<ObstacleType> Obstacle_Types;
    std::vector<PowerUpType> Power_Up_Types;
    std::vector<engine::ObjectTemplate> Enemy_Spaceships;
    std::vector<engine::TexturePtr> Backgrounds;
    /// Player 1's trace dots (round), by colour number.
    std::vector<engine::ObjectTemplate> Traces;
    /// Player 2's trace dots (rings), by colour number: the shape tells the players apart
    /// whatever colours they chose.
    std::vector<engine::ObjectTemplate> Ring_Traces;
    /// The computer's trace dot (a diamond, in the computer's colour).
    engine::ObjectTemplate Computer_Trace;
    engine::ObjectTemplate Locker_Object;
    engine::ObjectTemplate Explosion;
    engine::SoundClip Sound_Shoot;
    engine::SoundClip Sound_Button;
    engine::SoundClip Sound_Explosion_Ship;
    engine::SoundClip Sound_Explosion_Planet;
    engine::SoundClip Music_Menu;
    engine::SoundClip Music_Battle;
    engine::TexturePtr Live;
    SafeColours Safe_Colours;

    /// The traces of a player's shots, by colour number, in the safe colours or the ordinary:
    /// player 2's rings, everyone else's round dots.
    const std::vector<engine::ObjectTemplate>& traces(bool safe, int player) const {
        if (player == 2) return safe ? Safe_Colours.Ring_Traces : Ring_Traces;
        return safe ? Safe_Colours.Traces : Traces;
    }
    /// The trace of the computer's shots; empty when the catalogue has none.
    engine::ObjectTemplate computer_trace(bool safe) const;
    /// The colour variants of a ship class (in range of the ordinary classes), and the shot of a
    /// colour number, in the safe colours where the catalogue has them.
    const std::vector<Spaceship>& spaceships(std::size_t ship_class, bool safe) const;
    const engine::ObjectTemplate* bullet_model(std::size_t colour, bool safe) const;

    void dump_fields(engine::Json& out) const override;
};

}  // namespace game
