#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace game {

class GameManager;

/// Leaving the creator with unsaved changes asks first. The guard keeps the layout and the name
/// as the editor first showed them; a request to leave goes through at once when they are still
/// so, and otherwise shows the dialog ("Discard changes?" Yes / No).
class CreatorLeaveGuard final : public engine::ComponentOf<CreatorLeaveGuard> {
public:
    /// The dialog to show; its Yes button calls leave(), its No button hides it.
    engine::Ref<engine::SceneObject> dialog;
    /// How the creator is left.
    std::function<void(GameManager&)> leave;

    void on_start() override;

    /// Leaves, or asks first when something changed since the editor opened.
    void request_leave(GameManager& manager);
    /// Whether the planets or the name differ from how the editor first showed them.
    bool changed() const;

private:
    std::string state() const;

    std::optional<std::string> m_opened;
};

}  // namespace game
