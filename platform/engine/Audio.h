#pragma once

// Sound effects and one looping piece of music. Files are named as for any resource. With no audio device or no
// readable file there is silence. Main thread only.

#include <string>

namespace engine::audio {

// Never reused, so stopping an effect that has ended is harmless.
using EffectHandle = int;
constexpr EffectHandle kNoEffect = 0;

void preloadEffect(const std::string& file);
EffectHandle playEffect(const std::string& file);
void stopEffect(EffectHandle handle);
void stopAllEffects();
int playingEffectCount();

// Replaces the music that is playing, and starts from the beginning also when it is the same file.
void playMusic(const std::string& file);
void pauseMusic();
void resumeMusic();
void stopMusic();
// The file that can be heard now; empty while the music is stopped or paused.
std::string audibleMusic();

// Volumes run from 0 to 1.
void setMusicVolume(float volume);
void setEffectsVolume(float volume);
float musicVolume();
float effectsVolume();

// Frees every sound and closes the device. The next sound opens it again.
void end();

} // namespace engine::audio
