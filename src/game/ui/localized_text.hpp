#pragma once

#include <string>

#include "engine/scene/component.hpp"

namespace engine {
class Scene;
}

namespace game {

/// Fills the UI text (or, without one, the 3D text mesh) of its object with the localized text
/// of `key` when the object starts, and again whenever the language changes (refresh_all()).
class LocalizedText final : public engine::ComponentOf<LocalizedText> {
public:
    std::string key;

    LocalizedText() = default;
    explicit LocalizedText(std::string text_key) : key(std::move(text_key)) {}

    void on_start() override;
    void dump_fields(engine::Json& out) const override;

    /// Sets the text again from the current table.
    void refresh();
    /// Refreshes every localized text of the scene, those kept across loads included.
    static void refresh_all(engine::Scene& scene);
};

}  // namespace game
