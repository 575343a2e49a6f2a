/*
 * Makes the three kinds of material through one helper that sets the name, shader, colour and main
 * texture. Nothing is cached: two calls with the same arguments give two separate materials, so
 * changing one leaves the other as it was.
 */
#include "content/art/materials.hpp"

namespace content::art {

namespace {

engine::MaterialPtr make(std::string name, engine::ShaderKind shader, engine::Color color, engine::TexturePtr texture) {
    auto m = std::make_shared<engine::Material>();
    m->name = std::move(name);
    m->shader = shader;
    m->color = color;
    m->set_texture("_MainTex", std::move(texture));
    return m;
}

}  // namespace

engine::MaterialPtr lit_material(std::string name, engine::Color color, engine::TexturePtr texture, float shininess,
                                 engine::vec3 emission) {
    auto m = make(std::move(name), engine::ShaderKind::lit, color, std::move(texture));
    // Set only for the lit kind; unlit and additive materials keep the defaults of
    // engine::Material for shininess and emission.
    m->shininess = shininess;
    m->emission = emission;
    return m;
}

engine::MaterialPtr unlit_material(std::string name, engine::Color color, engine::TexturePtr texture) {
    return make(std::move(name), engine::ShaderKind::unlit, color, std::move(texture));
}

engine::MaterialPtr additive_material(std::string name, engine::Color color, engine::TexturePtr texture) {
    return make(std::move(name), engine::ShaderKind::additive, color, std::move(texture));
}

}  // namespace content::art
