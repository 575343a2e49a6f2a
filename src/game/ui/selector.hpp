#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace game {

/// An option selector of the new-game panel: a text between a previous and a next button that
/// cycle through `Opcions`. The text is the child "Text" of the selector's object. The
/// battlefield-type selector (`Type_Selector`) also shows or hides the scenario list when the
/// option "Custom" comes up.
class Selector final : public engine::ComponentOf<Selector> {
public:
    /// The option list; each entry is a localization key.
    std::vector<std::string> Opcions;
    /// True for the selector that chooses the battlefield type.
    bool Type_Selector = false;
    /// Hidden while "Custom" is shown, shown otherwise (may be empty).
    engine::Ref<engine::SceneObject> Deactivate;
    /// Shown while "Custom" is shown, hidden otherwise; only used when `Deactivate` is empty.
    engine::Ref<engine::SceneObject> Activate;

    /// Shows option 0 (or the one chosen before the start).
    void on_start() override;
    void dump_fields(engine::Json& out) const override;

    /// Steps the shown option by `cambio`, wrapping at both ends. `cambio` lies between minus
    /// and plus the number of options.
    void Change(std::int32_t cambio);
    /// Shows option `value`, a valid index.
    void ChangeTo(std::int32_t value);

    /// The index of the option shown.
    std::int32_t option_selected() const { return Option_Selected; }

private:
    void Update_Value();

    std::int32_t Option_Selected = 0;
};

}  // namespace game
