/*
 * Writes the text for `key` into the object's widget or mesh as a plain copy. Nothing ties that
 * copy to the table, so refresh_all() has to run after a new table is loaded, not before.
 */
#include "game/ui/localized_text.hpp"

#include "engine/render/text_mesh.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/widgets/widgets.hpp"
#include "game/ui/localization_manager.hpp"

namespace game {

void LocalizedText::on_start() { refresh(); }

void LocalizedText::refresh_all(engine::Scene& scene) {
    for (engine::SceneObject* object : scene.objects())
        if (LocalizedText* text = object->find<LocalizedText>()) text->refresh();
}

void LocalizedText::refresh() {
    const std::string value = LocalizationManager::text(key);
    // An object with both gets only its UI text set; one with neither is left alone.
    if (auto* ui = object().find<engine::Text>()) ui->text = value;
    else if (auto* mesh = object().find<engine::TextMesh>()) mesh->text = value;
}

void LocalizedText::dump_fields(engine::Json& out) const { out["key"] = key; }

}  // namespace game
