#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_device.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/device/device_services.hpp"
#include "engine/input/input.hpp"
#include "engine/runtime/frame_tap.hpp"
#include "engine/runtime/launch_settings.hpp"
#include "engine/runtime/option_registry.hpp"
#include "engine/scene/scene_registry.hpp"
#include "engine/storage/resources.hpp"
#include "engine/storage/storage.hpp"

namespace engine {

/// The size of the screen (or of the headless virtual screen) in pixels.
struct Screen {
    int width = 1280;
    int height = 720;
    float aspect() const { return height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f; }
};

/// Everything a component may use besides the scene itself. Owned by the Engine; the backend
/// replaces the audio device and the device services before the first frame.
struct Services {
    Clock clock;
    Random random;
    Input input;
    Log log;
    Screen screen;
    SceneRegistry scenes;
    Storage storage;
    Resources resources;
    std::unique_ptr<AudioDevice> audio = std::make_unique<RecordingAudioDevice>();
    std::unique_ptr<DeviceServices> device = std::make_unique<HeadlessDevice>();
    /// The options the game adds to the command line, as it registers them.
    OptionRegistry option_registry;
    /// What the command line asked of the start-up (scene, language, analytics, the game's own
    /// options).
    LaunchSettings launch;
    /// The component types whose fields the dump shows at its top level, as the game registers
    /// them: the engine knows no game's managers.
    std::vector<std::string> dump_managers;
    /// Sees each frame's input before the step (see FrameTap); none by default.
    std::shared_ptr<FrameTap> frame_tap;
};

}  // namespace engine
