/*
 * Plays effects and one piece of music through SDL_mixer, on a device that is opened by the first
 * sound that needs it. Everything loaded lives in one Mixer object, which end() destroys. Effects
 * are decoded once and cached by path, while music keeps its file open beside it. The volume
 * levels and the handle counter stay outside the Mixer, so they outlast a closed device.
 */
#include "engine/Audio.h"

#include "engine/Files.h"
#include "engine/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>

namespace engine::audio {
namespace {

constexpr int kSampleRate = 44100;
constexpr int kStereo = 2;
constexpr int kBufferSamples = 1024;
constexpr int kEffectChannels = 32;
constexpr int kAnyChannel = -1;
constexpr int kEveryChannel = -1;
constexpr int kForEver = -1;

struct Free {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
    void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
    void operator()(SDL_RWops* source) const { SDL_RWclose(source); }
};
using Chunk = std::unique_ptr<Mix_Chunk, Free>;
using Music = std::unique_ptr<Mix_Music, Free>;
// Closed here, because the mixer forgets to for some damaged files.
using Source = std::unique_ptr<SDL_RWops, Free>;

// The open device and what is loaded on it.
struct Mixer {
    // The order matters: music goes before the source it reads from, and all sounds go before the
    // device closes.
    ~Mixer()
    {
        music.reset();
        musicSource.reset();
        effects.clear();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // By full path, so that a downloaded file takes over from a packaged one. Null for a file that cannot be decoded.
    std::map<std::string, Chunk> effects;
    // The latest handle started on each channel. It stays after the sound has ended, until a new
    // effect on that channel overwrites it.
    std::array<EffectHandle, kEffectChannels> handleOnChannel{};
    Source musicSource;
    Music music;
    std::string musicFile;
};

std::unique_ptr<Mixer> mixer;
// Set after a failed opening, so that later sounds do not try again until end() clears it.
bool noDevice = false;
EffectHandle lastHandle = kNoEffect;
float musicLevel = 1;
float effectsLevel = 1;

void applyVolumes()
{
    if (!mixer)
        return;
    // The mixer counts volume from 0 to 128, so a level of 0.5 becomes 64.
    Mix_VolumeMusic(static_cast<int>(std::lround(musicLevel * MIX_MAX_VOLUME)));
    Mix_Volume(kEveryChannel, static_cast<int>(std::lround(effectsLevel * MIX_MAX_VOLUME)));
}

bool openDevice()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    if (Mix_OpenAudio(kSampleRate, AUDIO_S16SYS, kStereo, kBufferSamples) == 0)
        return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

bool ensureMixer()
{
    // At most one of the two is set, so this gives true for an open mixer and false for a known
    // lack of a device.
    if (mixer || noDevice)
        return !noDevice;
    if (!openDevice()) {
        engine::log("No audio device: {}", SDL_GetError());
        noDevice = true;
        return false;
    }
    mixer = std::make_unique<Mixer>();
    Mix_AllocateChannels(kEffectChannels);
    // Levels may have been set before there was a device, so they are applied now.
    applyVolumes();
    return true;
}

Mix_Chunk* loadEffect(const std::string& file)
{
    const auto path = files::resolve(file);
    if (!path || !ensureMixer())
        return nullptr;

    // The entry is made before decoding. A file that fails leaves a null entry, so it is neither
    // decoded nor logged again until the Mixer is destroyed.
    const auto [entry, isNew] = mixer->effects.try_emplace(*path);
    if (isNew) {
        const Source source(SDL_RWFromFile(path->c_str(), "rb"));
        entry->second.reset(Mix_LoadWAV_RW(source.get(), SDL_FALSE));
        if (!entry->second)
            engine::log("[er] cannot decode the sound {}: {}", file, SDL_GetError());
    }
    return entry->second.get();
}

} // namespace

void preloadEffect(const std::string& file)
{
    loadEffect(file);
}

EffectHandle playEffect(const std::string& file)
{
    Mix_Chunk* chunk = loadEffect(file);
    // Plays once on a free channel. When all 32 are busy the mixer gives -1 and the effect is
    // dropped.
    const int channel = chunk ? Mix_PlayChannel(kAnyChannel, chunk, 0) : -1;
    if (channel < 0)
        return kNoEffect;
    // A non-null chunk implies that the mixer exists. Counting up before use makes the first
    // handle 1, distinct from kNoEffect.
    return mixer->handleOnChannel[channel] = ++lastHandle;
}

void stopEffect(EffectHandle handle)
{
    if (!mixer || handle == kNoEffect)
        return;
    const auto& handles = mixer->handleOnChannel;
    // The position in the array is the channel number. A handle whose channel has been taken over
    // is no longer found, so the newer effect plays on.
    if (const auto found = std::ranges::find(handles, handle); found != handles.end())
        Mix_HaltChannel(static_cast<int>(found - handles.begin()));
}

void stopAllEffects()
{
    if (mixer)
        Mix_HaltChannel(kEveryChannel);
}

int playingEffectCount()
{
    return mixer ? Mix_Playing(kEveryChannel) : 0;
}

void playMusic(const std::string& file)
{
    // Stops first, so a missing new file leaves silence and not the old music.
    stopMusic();
    const auto path = files::resolve(file);
    if (!path || !ensureMixer())
        return;

    Source source(SDL_RWFromFile(path->c_str(), "rb"));
    // This frees the old music while its source is still open; the next line then closes that
    // source. Swapping the two would pull the file from under the old music.
    mixer->music.reset(Mix_LoadMUS_RW(source.get(), SDL_FALSE));
    mixer->musicSource = std::move(source);
    mixer->musicFile = file;
    if (!mixer->music || Mix_PlayMusic(mixer->music.get(), kForEver) != 0)
        engine::log("[er] cannot decode the music {}: {}", file, SDL_GetError());
}

void pauseMusic()
{
    if (mixer)
        Mix_PauseMusic();
}

void resumeMusic()
{
    if (mixer)
        Mix_ResumeMusic();
}

void stopMusic()
{
    if (mixer)
        Mix_HaltMusic();
}

std::string audibleMusic()
{
    // The mixer counts paused music as playing, hence the separate check.
    return mixer && Mix_PlayingMusic() && !Mix_PausedMusic() ? mixer->musicFile : "";
}

void setMusicVolume(float volume)
{
    musicLevel = std::clamp(volume, 0.0f, 1.0f);
    applyVolumes();
}

void setEffectsVolume(float volume)
{
    effectsLevel = std::clamp(volume, 0.0f, 1.0f);
    applyVolumes();
}

float musicVolume()
{
    return musicLevel;
}

float effectsVolume()
{
    return effectsLevel;
}

void end()
{
    mixer.reset();
    noDevice = false;
}

} // namespace engine::audio
