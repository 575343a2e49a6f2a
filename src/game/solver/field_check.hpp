#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace game {

/// The creator's "Check": solves the planets now on the field (one shot per aim, as the missions
/// are measured), writes the winning share into the text of `Result`, and draws the flight of
/// the safest winning shot as a faint trace that stays until the next check. Warns when
/// nothing wins. The check runs within the frame of the press, so a replayed script sees the
/// same result on the same frame.
class FieldCheck final : public engine::ComponentOf<FieldCheck> {
public:
    /// The object whose Text shows the result.
    engine::Ref<engine::SceneObject> Result;
    /// Share of winning aims of the last check (0 to 1); -1 before the first.
    float Winning_Share = -1.0f;

    static constexpr const char* ghost_tag = "Ghost_Trace";

    void Check();
    void dump_fields(engine::Json& out) const override;

private:
    void show(const std::string& text, bool warning);
};

}  // namespace game
