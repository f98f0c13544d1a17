#pragma once

// The one place through which the game plays sounds: effects and looping music by number, under the player's sound
// settings. No effect plays for longer than eight seconds.

#include "engine/Audio.h"
#include "engine/Scheduler.h"
#include "gamebase/Singleton.h"

#include <cstdint>
#include <string>
#include <vector>

class VXGameAudioManager : public Singleton<VXGameAudioManager> {
public:
    static constexpr int kEffectClick = 1;
    static constexpr int kEffectClose = 2;
    static constexpr int kEffectTab = 3;
    // For `stopEffect`.
    static constexpr engine::audio::EffectHandle kAllEffects = -1;

    VXGameAudioManager();
    // Stops every sound.
    ~VXGameAudioManager();

    void preLoadLoginEffect();
    void preLoadMusicAndEffect();

    // Does nothing for the music that is current, also when that is paused.
    void playMusic(int music);
    void pauseMusic();
    void resumMusic();
    void stopMusic();

    void playEffect(int effect);
    void playEffect(const std::string& path);
    void stopEffect(engine::audio::EffectHandle handle);
    // The numbers of the effects started in the last eight seconds, the oldest first.
    std::vector<int> recentEffects() const;

    // From 0 to 1, for both music and effects.
    void setVolume(float volume);

private:
    struct PlayedEffect {
        std::int64_t startTime;
        engine::audio::EffectHandle handle;
        int number = -1; // None for an effect played by its file.
    };

    void update();
    void start(const std::string& path, int number);

    int currentMusic_ = -1;
    std::vector<PlayedEffect> playedEffects_;
    engine::Timers timers_;
};
