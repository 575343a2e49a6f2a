target_sources(engine PRIVATE
    src/engine/widgets/escape_back.cpp
    src/engine/widgets/key_focus.cpp
    src/engine/widgets/slider_track.cpp
    src/engine/widgets/text_fit.cpp
    src/engine/widgets/widget_system.cpp
    src/engine/widgets/widgets.cpp
)
