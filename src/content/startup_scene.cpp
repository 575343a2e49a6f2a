/*
 * Assembles the objects of the start-up scene and provides the application manager's object for
 * other scenes too. That object carries the sound source, catalogue, managers and replay desk
 * together as components. The scene adds the localization manager, the title and finally the
 * start-up manager, so the others already exist when the last is added.
 */
#include "content/startup_scene.hpp"

#include "content/catalogue.hpp"
#include "engine/audio/sound_source.hpp"
#include "engine/runtime/services.hpp"
#include "engine/scene/scene.hpp"
#include "engine/widgets/widgets.hpp"
#include "game/app/app_manager.hpp"
#include "game/app/object_names.hpp"
#include "game/ui/localization_manager.hpp"
#include "game/replay/replay_desk.hpp"
#include "game/ui/localized_text.hpp"
#include "game/ui/startup_manager.hpp"

namespace content {

engine::SceneObject& build_app_manager(engine::Scene& scene) {
    engine::SceneObject& holder = scene.create(game::names::app_manager);
    holder.add<engine::SoundSource>();
    // The catalogue is filled as soon as it is added, before AppManager exists, so no manager on
    // this object can meet an empty one.
    fill_catalogue(holder.add<game::GameObjectsAllocator>(), scene.services().resources);
    holder.add<game::AppManager>();
    holder.add<game::ApplicationManager>();
    holder.add<game::replay::ReplayDesk>();
    return holder;
}

namespace {

void build_title(engine::Scene& scene) {
    engine::SceneObject& canvas = scene.create("Canvas");
    canvas.add<engine::Canvas>();
    canvas.add<engine::RectLayout>().fill_parent();
    engine::SceneObject& title = scene.create("Title", &canvas);
    auto& layout = title.add<engine::RectLayout>();
    // Anchors run from 0 at the bottom to 1 at the top, so 0.55 puts the title a twentieth of the
    // canvas height above the middle.
    layout.set_anchor({0.5f, 0.55f});
    layout.size = {900.0f, 120.0f};
    auto& text = title.add<engine::Text>();
    text.font_size = 72.0f;
    text.bold = true;
    // "Title" is a text key here, not the wording; the Text widget is left without any text of its
    // own.
    title.add<game::LocalizedText>("Title");
}

}  // namespace

void build_startup_scene(engine::Scene& scene) {
    build_app_manager(scene);
    scene.create("LocalizationManager").add<game::LocalizationManager>();
    build_title(scene);
    scene.create("StartupManager").add<game::StartupManager>();
}

}  // namespace content
