#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace game {

/// An older home of the menu handlers, kept so that scenes that still carry it load: every
/// handler does nothing. The menus' work is done by the scene's GameManager.
class MenuManager final : public engine::ComponentOf<MenuManager> {
public:
    engine::Ref<engine::SceneObject> Locker;

    /// Does nothing.
    void on_start() override;
    /// Does nothing.
    void on_frame() override;

    /// Each does nothing.
    void Button_Sound();
    void Set_Active_Missions();
    void Change_Model();
    void Change_Ship_Color();
    void Open_Level();
    void Quit();
};

}  // namespace game
