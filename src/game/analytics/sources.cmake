target_sources(game PRIVATE src/game/analytics/analytics_events.cpp)
