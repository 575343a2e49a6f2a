#pragma once

#include <string>

namespace game {

class AppManager;
class GameObjectsAllocator;

/// The colour text ("#RRGGBB") of the ship class and colour that player 1 or 2 has chosen;
/// "" without an application manager, a catalogue or a class with colours.
std::string player_color(const AppManager* app, const GameObjectsAllocator* catalogue, int player);

}  // namespace game
