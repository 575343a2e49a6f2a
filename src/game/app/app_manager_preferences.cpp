// The player's preferences as the application manager puts them to work.
#include "engine/runtime/services.hpp"
#include "engine/scene/scene.hpp"
#include "game/app/app_manager.hpp"
#include "game/ui/localization_manager.hpp"
#include "game/ui/localized_text.hpp"

namespace game {

void AppManager::apply_preferences() {
    if (!preferences.save(services())) report_save_failure(PlayerPreferencesStore::file);
    const PlayerPreferences& chosen = preferences.values;
    apply_volumes();
    if (LocalizationManager* texts = LocalizationManager::instance) {
        texts->use_language(chosen.Language);
        LocalizedText::refresh_all(scene());
    }
    services().device->set_full_screen(chosen.Full_Screen);
    services().text_scale = chosen.text_scale();
    // A client started without analytics stays without them for this run: turning the switch
    // on counts from the next start.
    if (m_analytics && Firebase_Ready.load(std::memory_order_acquire))
        m_analytics->set_collection_enabled(chosen.Analytics && !services().launch.no_analytics);
}

}  // namespace game
