#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/analytics_client.hpp"

namespace game {

/// One event for the analytics client: a name and its parameters, in order.
struct AnalyticsEvent {
    std::string name;
    std::vector<platform::AnalyticsParameter> parameters;

    friend bool operator==(const AnalyticsEvent&, const AnalyticsEvent&) = default;
};

/// The label of a battle mode in reports: "2 Players" (code -2), "1 Player" (-1), "Mission"
/// (1 and above), empty for any other code.
std::string mode_label(std::int32_t actual_level);

/// What a scene's start reports, by the active scene's name and the mode code.
std::vector<AnalyticsEvent> scene_start_events(std::string_view scene, std::int32_t actual_level);
/// What the end of a match reports; `result` is the player's success.
std::vector<AnalyticsEvent> match_end_events(std::string_view scene, std::int32_t actual_level, bool result,
                                             std::int32_t score);
/// What a button wired to report its presses sends, with its value text.
std::vector<AnalyticsEvent> click_events(std::string_view scene, std::int32_t actual_level, const std::string& value);

/// Hands events to the client in order.
void send_events(platform::AnalyticsClient& client, const std::vector<AnalyticsEvent>& events);

}  // namespace game
