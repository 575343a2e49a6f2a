#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/color.hpp"
#include "engine/core/math.hpp"
#include "engine/render/texture.hpp"

namespace engine {

/// How a material is drawn.
enum class ShaderKind {
    lit,           // diffuse + specular from the scene light, texture × colour, plus emission
    unlit,         // texture × colour, no light
    vertex_color,  // per-vertex colours with their alpha as transparency (the fog)
    additive,      // glowing: texture × colour added to what is behind
    sky,           // the background: its "_DownTex" stretched over the screen
};

/// A material: a shader kind, a colour, an emission and named texture slots ("_MainTex",
/// "_DownTex"). Shared by the renderers that use it.
struct Material {
    std::string name;
    ShaderKind shader = ShaderKind::lit;
    Color color{1, 1, 1, 1};
    vec3 emission{0.0f};
    float shininess = 16.0f;
    std::map<std::string, TexturePtr> textures;
    /// Transparent meshes are drawn by ascending order, then farthest first: a higher order
    /// stays above a nearer overlay (aiming aids above a fog).
    int draw_order = 0;

    void set_texture(const std::string& slot, TexturePtr texture) { textures[slot] = std::move(texture); }
    TexturePtr texture(const std::string& slot) const {
        auto it = textures.find(slot);
        return it == textures.end() ? nullptr : it->second;
    }
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
