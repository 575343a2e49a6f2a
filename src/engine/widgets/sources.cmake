target_sources(engine PRIVATE
    src/engine/widgets/widget_system.cpp
    src/engine/widgets/widgets.cpp
)
