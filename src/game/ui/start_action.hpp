#pragma once

#include "engine/scene/component.hpp"
#include "engine/widgets/widgets.hpp"

namespace game {

/// Runs an action once, at its start step: when its object is first active. A scene uses it to
/// refresh a panel the moment the panel first shows.
class StartAction final : public engine::ComponentOf<StartAction> {
public:
    engine::Action action;

    StartAction() = default;
    explicit StartAction(engine::Action what) : action(std::move(what)) {}
    void on_start() override;
};

}  // namespace game
