/*
 * Plays sounds through a pool of two channels and reads back what the recording audio device was
 * given. A sound that is not packaged still loads to an id of its own but plays nothing, and
 * playing after an unload or a release adds no event.
 */
#include <gtest/gtest.h>

#include "engine/runtime/services.hpp"
#include "platform/desktop_sound_pool.hpp"

namespace {

const unsigned char laser[] = "RIFF-laser";
// The size leaves out the string's closing zero, so the clip is the 10 bytes of the text.
const engine::EmbeddedResource packaged[] = {
    {"Sounds/laser_06", "Sounds/laser_06.wav", laser, sizeof laser - 1},
    {nullptr, nullptr, nullptr, 0},
};

TEST(DesktopSoundPool, PlaysPackagedSoundsOnChannelsOfItsOwn) {
    engine::Services services;
    services.resources = engine::Resources(packaged);
    // The cast is unchecked: it relies on a fresh Services holding the recording device.
    auto& audio = static_cast<engine::RecordingAudioDevice&>(*services.audio);
    platform::DesktopSoundPool pool(services);
    pool.create(2);
    const std::int32_t laser_sound = pool.load("Sounds/laser_06.wav");
    const std::int32_t missing = pool.load("Sounds/coin_02.wav");
    EXPECT_NE(laser_sound, missing);
    EXPECT_TRUE(services.log.contains("Sound pool: Sounds/coin_02.wav is not packaged; it stays silent"));

    pool.play(laser_sound, 1.0f, -1.0f, 1, 0, 1.0f);
    // This call must not use up a channel: if it did, the next sound would land on the first
    // channel again and not on the second, as expected below.
    pool.play(missing, 1.0f, -1.0f, 1, 0, 1.0f);
    pool.play(laser_sound, 0.5f, 0.25f, 1, 0, 1.0f);
    pool.play(laser_sound, 1.0f, -1.0f, 1, 0, 1.0f);
    const auto& events = audio.events();
    // Stops the test here if the count is off, as the lines below index the events.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].clip, "Sounds/laser_06.wav");
    EXPECT_EQ(events[0].volume_scale, 1.0f);
    EXPECT_EQ(events[1].volume_scale, 0.5f);
    // Streams are taken in turn.
    EXPECT_EQ(events[0].source, platform::DesktopSoundPool::channel_base);
    EXPECT_EQ(events[1].source, platform::DesktopSoundPool::channel_base + 1);
    EXPECT_EQ(events[2].source, platform::DesktopSoundPool::channel_base);

    pool.unload(laser_sound);
    pool.play(laser_sound, 1.0f, -1.0f, 1, 0, 1.0f);
    pool.release();
    pool.play(missing, 1.0f, -1.0f, 1, 0, 1.0f);
    EXPECT_EQ(events.size(), 3u);
}

}  // namespace
