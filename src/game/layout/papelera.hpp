#pragma once

#include <optional>

#include "engine/core/color.hpp"
#include "engine/scene/component.hpp"

namespace game {

/// The editor's recycle bin as a widget: knows whether the pointer is over it, lights up while
/// it is, and on a pointer-up over it throws away the planet being held. (The usual way a planet
/// goes is its own release over the scene object "RecycleBin".)
class Papelera final : public engine::ComponentOf<Papelera> {
public:
    /// True while the pointer is over the bin.
    bool borrar = false;

    /// Logs each notification; enter and exit set `borrar`, up destroys the held planet.
    void on_pointer(engine::PointerEvent event) override;
    void dump_fields(engine::Json& out) const override;

private:
    void light(bool on);

    std::optional<engine::Color> m_idle_color;
};

}  // namespace game
