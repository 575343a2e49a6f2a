#pragma once

#include <string>

#include "engine/scene/component.hpp"

namespace game {

/// Fills the UI text (or, without one, the 3D text mesh) of its object with the localized text
/// of `key` when the object starts. The text is not refreshed later.
class LocalizedText final : public engine::ComponentOf<LocalizedText> {
public:
    std::string key;

    LocalizedText() = default;
    explicit LocalizedText(std::string text_key) : key(std::move(text_key)) {}

    void on_start() override;
    void dump_fields(engine::Json& out) const override;
};

}  // namespace game
