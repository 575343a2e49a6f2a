// Sound routing of the application manager: effects through the native pool on Android and
// through the manager's sound source elsewhere; music always on the sound source.
#include "engine/runtime/services.hpp"
#include "game/app/app_manager.hpp"

namespace game {

namespace {
constexpr float effect_loud = 1.5f;
constexpr float effect_normal = 1.0f;
constexpr float music_volume = 0.1f;

float percent(std::int32_t value) { return static_cast<float>(value) / 100.0f; }
}  // namespace

void AppManager::play_effect(std::int32_t android_sound, const engine::SoundClip& clip, float volume_scale) {
    const float chosen = percent(preferences.values.Effects_Volume);
    if (chosen <= 0.0f) return;
    if (services().device->platform() == engine::Platform::android) {
        // The pool's playback: left volume as chosen, right "as left", priority 1, no repeat.
        if (m_sound_pool) m_sound_pool->play(android_sound, chosen, -1.0f, 1, 0, 1.0f);
        return;
    }
    if (engine::SoundSource* source = Audio_Source.get()) source->play_one_shot(clip, volume_scale * chosen);
}

void AppManager::Play_Shoot() { play_effect(Android_Sound_Shoot, Sound_Shoot, effect_loud); }
void AppManager::Play_Button() { play_effect(Android_Sound_Button, Sound_Button, effect_loud); }
void AppManager::Play_Explosion_Ship() { play_effect(Android_Sound_Explosion_Ship, Sound_Explosion_Ship, effect_normal); }
void AppManager::Play_Explosion_Planet() {
    play_effect(Android_Sound_Explosion_Planet, Sound_Explosion_Planet, effect_normal);
}

// Music is a one-shot: it plays once from its start, and starting it again restarts it. Stopping
// the source first also ends effects still sounding on it (off Android).
void AppManager::play_music(const engine::SoundClip& clip) {
    m_music = &clip;
    m_music_volume = preferences.values.Music_Volume;
    m_music_sounding = false;
    if (engine::SoundSource* source = Audio_Source.get()) {
        source->stop();
        const float chosen = percent(preferences.values.Music_Volume);
        if (chosen > 0.0f) source->play_one_shot(clip, music_volume * chosen);
        m_music_sounding = chosen > 0.0f;
    }
}

void AppManager::apply_volumes() {
    const std::int32_t chosen = preferences.values.Music_Volume;
    if (m_music == nullptr || chosen == m_music_volume) return;
    // Music the player turned up from silence starts; music playing goes on at the new volume,
    // down to silence and back, so that a slider's drag is heard as it moves.
    if (!m_music_sounding) return play_music(*m_music);
    m_music_volume = chosen;
    if (engine::SoundSource* source = Audio_Source.get()) source->set_volume(*m_music, music_volume * percent(chosen));
}

void AppManager::Play_Music_Menu() { play_music(Music_Menu); }
void AppManager::Play_Music_Battle() { play_music(Music_Battle); }

void AppManager::stopMusic() {
    m_music = nullptr;
    m_music_sounding = false;
    if (engine::SoundSource* source = Audio_Source.get()) source->stop();
}

}  // namespace game
