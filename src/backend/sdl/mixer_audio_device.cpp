/*
 * Plays clips through SDL_mixer by two routes, chosen from a clip's bytes: Ogg goes to the single
 * music stream, the rest is decoded once, cached by clip key and played on a channel. The arrays
 * for owner, chunk, start order and gain share the channel number as index. Their entries stay
 * behind when a sound ends, so lookups of what plays pair them with Mix_Playing. Without an open
 * device the public calls do nothing or report 0. The mixer's thread shares only the atomic gains.
 */
#include "backend/sdl/mixer_audio_device.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/core/log.hpp"

namespace backend::sdl {

namespace {
constexpr int initial_channels = 16;

bool is_ogg(std::string_view bytes) { return bytes.starts_with("OggS"); }

// The stream has no channel to amplify: above 1 it plays as recorded.
int stream_volume(float volume_scale) {
    // 0.5 becomes 64 of the mixer's 128 steps.
    return static_cast<int>(std::lround(std::clamp(volume_scale, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

MixerAudioDevice::MixerAudioDevice(engine::Log& log) : m_log(log) {
    for (auto& g : m_gain) g.store(1.0f);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        m_log.warning(std::string("sound: no audio (") + SDL_GetError() + "); the game runs silent");
        return;
    }
    // This flag and m_open record how far the start got, so that the destructor undoes just that
    // much.
    m_audio_subsystem = true;
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        m_log.warning(std::string("sound: the audio device does not open (") + Mix_GetError() +
                      "); the game runs silent");
        return;
    }
    m_open = true;
    // OGG support loads on demand; WAV needs nothing. A missing decoder only silences its clips.
    m_decoders = Mix_Init(MIX_INIT_OGG);
    m_channels = Mix_AllocateChannels(initial_channels);
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    // amplify() reads the samples as native 16-bit integers, so in another format scales above 1
    // play at 1.
    m_can_amplify = format == AUDIO_S16SYS;
    m_log.debug("sound: " + std::to_string(frequency) + " Hz, " + std::to_string(channels) + " channels, driver " +
                (SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?"));
}

MixerAudioDevice::~MixerAudioDevice() {
    if (m_open) {
        // Everything is halted before its data is freed, as the mixer's thread reads it while
        // playing. Effects go too, since they carry a pointer to this object.
        halt_stream();
        Mix_HaltChannel(-1);
        for (int c = 0; c < m_channels; ++c) Mix_UnregisterAllEffects(c);
        for (auto& [key, decoded] : m_chunks)
            if (decoded.chunk != nullptr) Mix_FreeChunk(decoded.chunk);
        Mix_CloseAudio();
        if (m_decoders != 0) Mix_Quit();
    }
    if (m_audio_subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Returns the cached chunk or decodes the clip now. A failure is cached as null, so the clip is
// not tried or warned about again until a release drops the entry.
Mix_Chunk* MixerAudioDevice::chunk_for(const engine::SoundClip& clip) {
    if (auto it = m_chunks.find(clip.key()); it != m_chunks.end()) return it->second.chunk;
    if (m_chunks.size() >= max_decoded) release_unused_chunks();
    std::string_view bytes = clip.bytes();
    // The stream reads the clip's bytes in place, without a copy; the 1 passed to the loader makes
    // it close the stream.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Mix_Chunk* chunk = stream != nullptr ? Mix_LoadWAV_RW(stream, 1) : nullptr;
    if (chunk == nullptr)
        m_log.warning("sound: \"" + clip.name() + "\" does not decode (" + Mix_GetError() + "); it stays silent");
    m_chunks.emplace(clip.key(), Decoded{clip, chunk});
    return chunk;
}

void MixerAudioDevice::release_unused_chunks() {
    // A chunk stays only while a channel is playing it; a pointer left by a finished sound does
    // not hold it. With at most 64 channels, at least 192 of 256 entries go. Null entries go as
    // well, so those clips may be tried again.
    std::erase_if(m_chunks, [&](auto& item) {
        Mix_Chunk* chunk = item.second.chunk;
        for (int c = 0; c < m_channels; ++c)
            if (m_playing_chunk[static_cast<std::size_t>(c)] == chunk && Mix_Playing(c)) return false;
        if (chunk != nullptr) Mix_FreeChunk(chunk);
        return true;
    });
}

// Takes an idle channel, else doubles their number (16, 32, 64) and returns the first new one,
// else gives up the channel with the lowest start count. That one is still playing, so the caller
// must halt it.
int MixerAudioDevice::free_channel() {
    for (int c = 0; c < m_channels; ++c)
        if (!Mix_Playing(c)) return c;
    if (m_channels < max_channels) {
        int first_new = m_channels;
        m_channels = Mix_AllocateChannels(std::min(max_channels, m_channels * 2));
        if (m_channels > first_new) return first_new;
    }
    // Every channel busy: the sound that started first gives way. Counted here, not by the
    // mixer's millisecond clock, which ties sounds started in the same millisecond.
    int oldest = 0;
    for (int c = 1; c < m_channels; ++c)
        if (m_started[static_cast<std::size_t>(c)] < m_started[static_cast<std::size_t>(oldest)]) oldest = c;
    return oldest;
}

// Runs on the mixer's thread. The length is in bytes, hence half as many samples. A sample of
// 20000 at gain 2 would be 40000 and is clipped to 32767 instead of wrapping round.
void MixerAudioDevice::amplify(int channel, void* stream, int length, void* user) {
    auto* self = static_cast<MixerAudioDevice*>(user);
    float gain = self->m_gain[static_cast<std::size_t>(channel)].load(std::memory_order_relaxed);
    auto* samples = static_cast<Sint16*>(stream);
    for (int i = 0; i < length / 2; ++i)
        samples[i] = static_cast<Sint16>(std::clamp(std::lround(samples[i] * gain), -32768L, 32767L));
}

// The music is freed before the clip is let go, because it reads the clip's bytes as it plays.
void MixerAudioDevice::halt_stream() {
    if (m_stream == nullptr) return;
    Mix_HaltMusic();
    Mix_FreeMusic(m_stream);
    m_stream = nullptr;
    m_stream_clip = {};
    m_stream_owner = 0;
}

void MixerAudioDevice::play_streamed(std::uint64_t source, const engine::SoundClip& clip, float volume_scale) {
    // Comes before loading, so the earlier stream ends even when the new clip does not decode.
    halt_stream();
    std::string_view bytes = clip.bytes();
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    m_stream = stream != nullptr ? Mix_LoadMUS_RW(stream, 1) : nullptr;
    if (m_stream == nullptr) {
        m_log.warning("sound: \"" + clip.name() + "\" does not decode (" + Mix_GetError() + "); it stays silent");
        return;
    }
    m_stream_clip = clip;
    m_stream_owner = source;
    Mix_VolumeMusic(stream_volume(volume_scale));
    // Zero loops means it plays once. If it cannot start, the clip and owner are cleared again.
    if (Mix_PlayMusic(m_stream, 0) < 0) halt_stream();
}

void MixerAudioDevice::play_one_shot(std::uint64_t source, const engine::SoundClip& clip, float volume_scale) {
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // scales.
    if (!m_open || !clip || !(volume_scale > 0.0f)) return;
    if (is_ogg(clip.bytes())) {
        play_streamed(source, clip, volume_scale);
        return;
    }
    Mix_Chunk* chunk = chunk_for(clip);
    if (chunk == nullptr) return;
    int channel = free_channel();
    if (channel < 0) return;
    auto slot = static_cast<std::size_t>(channel);
    // The channel may be one taken from an older sound. Halting it first keeps the new volume from
    // being heard on the old sound.
    Mix_HaltChannel(channel);
    set_channel_volume(channel, volume_scale);
    if (Mix_PlayChannel(channel, chunk, 0) < 0) return;
    // Recorded only once the sound has started. The count begins at 1, so unused channels hold 0.
    m_owner[slot] = source;
    m_playing_chunk[slot] = chunk;
    m_started[slot] = ++m_plays;
}

// Splits the scale between the mixer's volume, which stops at 1, and the gain of amplify(). A
// scale of 2.5 gives volume 128 and gain 2.5; 0.5 gives volume 64, gain 1 and no effect.
void MixerAudioDevice::set_channel_volume(int channel, float volume_scale) {
    const auto slot = static_cast<std::size_t>(channel);
    // Removes the earlier effect, since registering it again would apply the gain twice.
    Mix_UnregisterAllEffects(channel);
    const float scale = std::clamp(volume_scale, 0.0f, max_gain);
    Mix_Volume(channel, static_cast<int>(std::lround(std::min(scale, 1.0f) * MIX_MAX_VOLUME)));
    m_gain[slot].store(1.0f);
    if (scale > 1.0f && m_can_amplify) {
        // Stored before registering, so the mixer's thread finds the right gain on its first call.
        m_gain[slot].store(scale);
        Mix_RegisterEffect(channel, &MixerAudioDevice::amplify, nullptr, this);
    }
}

// Unlike chunk_for(), this never decodes, so asking about a clip's volume does not load it.
Mix_Chunk* MixerAudioDevice::decoded(const engine::SoundClip& clip) const {
    const auto it = m_chunks.find(clip.key());
    return it != m_chunks.end() ? it->second.chunk : nullptr;
}

bool MixerAudioDevice::streaming(std::uint64_t source, const engine::SoundClip& clip) const {
    return m_stream != nullptr && m_stream_owner == source && m_stream_clip.key() == clip.key();
}

void MixerAudioDevice::set_volume(std::uint64_t source, const engine::SoundClip& clip, float volume_scale) {
    if (!m_open || !clip) return;
    if (streaming(source, clip)) {
        Mix_VolumeMusic(stream_volume(volume_scale));
        return;
    }
    Mix_Chunk* chunk = decoded(clip);
    if (chunk == nullptr) return;
    for (int c = 0; c < m_channels; ++c) {
        const auto slot = static_cast<std::size_t>(c);
        // No early exit: the same clip may overlap itself on several channels of one source.
        if (m_owner[slot] == source && m_playing_chunk[slot] == chunk && Mix_Playing(c)) set_channel_volume(c, volume_scale);
    }
}

float MixerAudioDevice::volume(std::uint64_t source, const engine::SoundClip& clip) const {
    if (!m_open || !clip) return 0.0f;
    if (streaming(source, clip)) return static_cast<float>(Mix_VolumeMusic(-1)) / MIX_MAX_VOLUME;
    Mix_Chunk* chunk = decoded(clip);
    float loudest = 0.0f;
    for (int c = 0; chunk != nullptr && c < m_channels; ++c) {
        const auto slot = static_cast<std::size_t>(c);
        if (m_owner[slot] != source || m_playing_chunk[slot] != chunk || !Mix_Playing(c)) continue;
        // Passing -1 reads the volume without changing it. The product restores the scale to
        // within a mixer step: 0.3 was set as 38 of 128 and reads as about 0.297.
        const float at = static_cast<float>(Mix_Volume(c, -1)) / MIX_MAX_VOLUME * m_gain[slot].load();
        loudest = std::max(loudest, at);
    }
    return loudest;
}

void MixerAudioDevice::stop(std::uint64_t source) {
    if (!m_open) return;
    if (m_stream != nullptr && m_stream_owner == source) halt_stream();
    for (int c = 0; c < m_channels; ++c)
        if (m_owner[static_cast<std::size_t>(c)] == source && Mix_Playing(c)) Mix_HaltChannel(c);
}

int MixerAudioDevice::playing(std::uint64_t source) const {
    if (!m_open) return 0;
    int count = 0;
    for (int c = 0; c < m_channels; ++c)
        if (Mix_Playing(c) && (source == 0 || m_owner[static_cast<std::size_t>(c)] == source)) ++count;
    // The stream takes no channel, so it is counted apart.
    if (m_stream != nullptr && Mix_PlayingMusic() != 0 && (source == 0 || m_stream_owner == source)) ++count;
    return count;
}

}  // namespace backend::sdl
