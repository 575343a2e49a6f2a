#pragma once

#include <string>

#include "engine/scene/component.hpp"

namespace engine {
class Scene;
}

namespace game {

/// Where the main menu opens when it is entered next: the name of one of its panels. Lives on
/// an object kept across the scene load; the menu takes it and removes it as it builds.
class MenuRoute final : public engine::ComponentOf<MenuRoute> {
public:
    std::string panel;

    void dump_fields(engine::Json& out) const override;

    /// Asks the next main menu to open on `panel`.
    static void request(engine::Scene& scene, std::string panel);
    /// The panel asked for, removing the request; "" when there is none.
    static std::string take(engine::Scene& scene);
};

}  // namespace game
