/*
 * Solves the planets now in the scene and shows the answer there, as a percentage in a label and a
 * row of dots along the best shot's path. Check removes the dots of the previous run, takes a
 * snapshot of the planets, waits for the solver and stores the share before it writes the text.
 * The dots are found again by their tag alone, so a dot drawn without it would outlive the next
 * check.
 */
#include "game/solver/field_check.hpp"

#include <cstdio>
#include <memory>
#include <string>

#include "engine/render/mesh_renderer.hpp"
#include "engine/runtime/services.hpp"
#include "engine/scene/scene.hpp"
#include "engine/widgets/widgets.hpp"
#include "game/app/game_objects_allocator.hpp"
#include "game/combat/go_bullet_plasma.hpp"
#include "game/layout/layout_builder.hpp"
#include "game/solver/shot_solver.hpp"
#include "game/ui/localization_manager.hpp"

namespace game {

namespace {

// One dot every few frames of flight, as a shot drops its trace.
constexpr std::size_t ghost_spacing = 5;
// How much of the trace's own colour the ghost keeps.
constexpr float ghost_strength = 0.5f;
constexpr engine::Color warning_colour{1.0f, 0.55f, 0.35f, 1.0f};
constexpr engine::Color result_colour{0.85f, 0.95f, 1.0f, 1.0f};

// Places a dot at path points 0, 5, 10 and so on, so a path of 12 points gets three. If the
// catalogue or its first trace is absent nothing is drawn, and the text result still stands.
void draw_ghost(engine::Scene& scene, const std::vector<engine::vec3>& path) {
    engine::SceneObject* app = scene.find_by_name("App_Manager");
    const GameObjectsAllocator* catalogue = app != nullptr ? app->find<GameObjectsAllocator>() : nullptr;
    if (catalogue == nullptr || catalogue->Traces.empty() || !catalogue->Traces.front()) return;
    engine::MaterialPtr faint;
    for (std::size_t i = 0; i < path.size(); i += ghost_spacing) {
        engine::SceneObject& dot = scene.instantiate(catalogue->Traces.front(), path[i], engine::vec3(0.0f));
        dot.set_tag(FieldCheck::ghost_tag);
        // The dot stays: it is not a shot's trace, which goes by itself.
        if (auto* trace = dot.find<GO_Trace>()) dot.remove(*trace);
        if (auto* look = dot.find<engine::MeshRenderer>(); look != nullptr && look->material) {
            if (!faint) {
                // The first dot with a material supplies one dimmed copy that the later dots
                // share, so the original material keeps its colour. Alpha is kept and a red of 0.8
                // becomes 0.4.
                faint = std::make_shared<engine::Material>(*look->material);
                faint->color = engine::Color{faint->color.r * ghost_strength, faint->color.g * ghost_strength,
                                             faint->color.b * ghost_strength, faint->color.a};
            }
            look->material = faint;
        }
    }
}

}  // namespace

void FieldCheck::Check() {
    engine::Scene& s = scene();
    // Done before the early return below, so a check that finds no winning aim does not keep the
    // old path.
    for (engine::SceneObject* dot : s.find_all_by_tag(ghost_tag)) s.destroy(*dot);

    GameConfig layout;
    layout.planets = layout_builder::snapshot(s);
    const solver::SolveReport report = solver::solve(services().scenes, services().resources, layout);
    // Stored ahead of the early return, so a check without a winner records its own share and not
    // the previous one.
    Winning_Share = report.winning_share();
    if (!report.best) {
        show(LocalizationManager::text("Check_nothing_wins"), true);
        return;
    }
    char share[32];
    // A share of 0.125 is shown as "12.5 %".
    std::snprintf(share, sizeof share, "%.1f %%", 100.0 * static_cast<double>(Winning_Share));
    show(LocalizationManager::text("Check_winning_share") + " " + share, false);
    draw_ghost(s, report.best_path);
}

void FieldCheck::show(const std::string& text, bool warning) {
    engine::SceneObject* holder = Result.get();
    auto* label = holder != nullptr ? holder->find<engine::Text>() : nullptr;
    if (label == nullptr) return;
    label->text = text;
    label->color = warning ? warning_colour : result_colour;
}

void FieldCheck::dump_fields(engine::Json& out) const { out["Winning_Share"] = Winning_Share; }

}  // namespace game
