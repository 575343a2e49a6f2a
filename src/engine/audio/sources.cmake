target_sources(engine PRIVATE
    src/engine/audio/audio_device.cpp
    src/engine/audio/sound_source.cpp
)
