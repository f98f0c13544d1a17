/*
 * Drives the audio manager singleton and reads the outcome from the engine's audio layer and the
 * log. The fixture writes sound files into a package folder of its own, and set() changes the
 * settings that decide whether and how loud something plays. The cases cover which track is
 * audible, how long effects last, what is refused, and running with no device.
 */
#include "gamebase/VXGameAudioManager.h"

#include "engine/Environment.h"
#include "engine/Files.h"
#include "gamebase/GameSetConf.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>

namespace audio = engine::audio;
using namespace std::string_literals;

namespace {

// A minute of 8-bit sound at 4 kHz: it ends in no test.
const std::string kLongSound = "RIFF\xa4\xa9\3\0WAVEfmt \x10\0\0\0\1\0\1\0\xa0\x0f\0\0\xa0\x0f\0\0\1\0\x08\0"
                               "data\x80\xa9\3\0"s +
                               std::string(240'000, '\x80');

class AudioManager : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        engine::files::setRoots(dataFolder() + "package/", engine::files::writablePath());
        for (const char* file : {"eff_click_btn.ogg", "monkey_king_attack.ogg", "DL_bgmusic.mp3", "family_bg.ogg"})
            addSound(file, kLongSound);
    }

    void TearDown() override
    {
        // The singletons go first, since the manager still plays through the audio layer that the
        // next call ends.
        removeAllSingletons();
        audio::end();
        EngineTest::TearDown();
    }

    static void addSound(const std::string& file, std::string_view bytes)
    {
        engine::files::writePath(engine::files::packagePath() + "sound/" + file, bytes);
    }
    static VXGameAudioManager& sound() { return *VXGameAudioManager::getInstance(); }
    static void set(const char* key, int value) { GameSetConf::getInstance()->addSetConf(key, value); }
};

TEST_F(AudioManager, MusicFollowsTheSettings)
{
    set("set_volume", 50);
    sound().playMusic(0);
    // A refused index must leave the running track alone: DL_bgmusic.mp3 is still audible after
    // all three.
    for (const int unplayable : {-1, 11, 3})
        sound().playMusic(unplayable);
    EXPECT_EQ(audio::audibleMusic(), "sound/DL_bgmusic.mp3");
    EXPECT_EQ(audio::musicVolume(), 0.5f);

    sound().pauseMusic();
    // Asking again for the paused track does not lift the pause.
    sound().playMusic(0);
    EXPECT_EQ(audio::audibleMusic(), "");

    set("set_music", 0);
    // Track 10 is asked for while music is off. It stays silent but is remembered, so the later
    // resume starts family_bg.ogg and not the earlier track.
    sound().playMusic(10);
    sound().resumMusic();
    EXPECT_EQ(audio::audibleMusic(), "");

    set("set_music", 1);
    sound().resumMusic();
    EXPECT_EQ(audio::audibleMusic(), "sound/family_bg.ogg");

    sound().pauseMusic();
    // Unlike a repeat of the paused track, a different track starts at once.
    sound().playMusic(0);
    EXPECT_EQ(audio::audibleMusic(), "sound/DL_bgmusic.mp3");

    VXGameAudioManager::removeSelf();
    EXPECT_EQ(audio::audibleMusic(), "");
}

TEST_F(AudioManager, EffectsEndAfterEightSeconds)
{
    const auto playingAfter = [this](int seconds) {
        engine::environment::advanceFixedClock(seconds);
        frames();
        return audio::playingEffectCount();
    };

    // Effect 1 starts at 0 s and effect 136 at 3 s. At 7 s both play; at 8 s the first is over.
    // The files last a minute, so the end cannot come from the sound itself.
    sound().playEffect(1);
    EXPECT_EQ(playingAfter(3), 1);
    sound().playEffect(136);
    EXPECT_EQ(playingAfter(4), 2);
    EXPECT_EQ(playingAfter(1), 1);
    sound().stopEffect(VXGameAudioManager::kAllEffects);
    EXPECT_EQ(playingAfter(0), 0);
}

TEST_F(AudioManager, WhatCannotOrMayNotPlayIsSilent)
{
    const LogCapture log;
    addSound("eff_click_tab.ogg", "no sound");
    // Effect 3 is asked for twice, yet "cannot decode" is logged just once over the whole list.
    for (const int effect : {137, -1, 2, 3, 3})
        sound().playEffect(effect);
    set("set_soundEffect", 0);
    sound().playEffect(1);

    EXPECT_EQ(audio::playingEffectCount(), 0);
    EXPECT_EQ(log.count("effectid = 137 is >= Sound_count = 137"), 1);
    EXPECT_EQ(log.count("effectid = -1 < 0"), 1);
    EXPECT_EQ(log.count("cannot decode"), 1);
}

TEST_F(AudioManager, WorksWithoutADevice)
{
    // SDL reads the driver name when audio is opened, so it is set before this test first touches
    // the manager.
    setenv("SDL_AUDIODRIVER", "none-such", 1);
    const LogCapture log;
    sound().preLoadMusicAndEffect();
    sound().playMusic(0);
    sound().playEffect(1);

    EXPECT_EQ(audio::audibleMusic(), "");
    EXPECT_EQ(log.count("No audio device"), 1);
}

} // namespace
