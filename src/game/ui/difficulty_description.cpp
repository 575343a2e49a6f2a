/*
 * Turns a level's strategy flags into localized phrases and writes them to the object's text each
 * frame, so a new option or language shows without any notification. The selector's option index
 * serves directly as the level.
 */
#include "game/ui/difficulty_description.hpp"

#include "engine/scene/scene.hpp"
#include "engine/widgets/widgets.hpp"
#include "game/combat/ai_levels.hpp"
#include "game/ui/localization_manager.hpp"
#include "game/ui/selector.hpp"

namespace game {

std::string describe_difficulty(std::int32_t level) {
    const AiStrategies plan = ai_strategies(level);
    std::string out;
    // With defensive and aimed set, the result is the "AI_defends" text, " + ", then the "AI_aims"
    // text.
    auto add = [&](bool does, const char* key) {
        if (!does) return;
        out += (out.empty() ? "" : " + ") + LocalizationManager::text(key);
    };
    add(plan.defensive, "AI_defends");
    add(plan.random, "AI_random");
    add(plan.aimed, "AI_aims");
    // A level with no strategy set adds no phrase and gets its own text.
    return out.empty() ? LocalizationManager::text("AI_target") : out;
}

void DifficultyDescription::on_frame() {
    auto* text = object().find<engine::Text>();
    engine::SceneObject* row = object().parent();
    const auto* selector = row != nullptr ? row->find<Selector>() : nullptr;
    if (text != nullptr && selector != nullptr) text->text = describe_difficulty(selector->option_selected());
}

}  // namespace game
