/*
 * Plays numbered music and effects from one folder, subject to the player's settings. Both forms
 * of playEffect end in start, which records the time, handle and number of what it played in
 * playedEffects_. A frame timer runs update, which stops and forgets the records that have reached
 * the time limit, and recentEffects reads its answer from the same list. Music stays out of that
 * list: a single current number stands for it. The volume is read from the settings anew whenever
 * a track or an effect starts.
 */
#include "gamebase/VXGameAudioManager.h"

#include "engine/Environment.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "gamebase/GameSetConf.h"

#include <array>

namespace audio = engine::audio;

namespace {

// clang-format off
constexpr std::array kEffects = {
    /*   0 */ "eff_fight_norml.mp3", "eff_click_btn.ogg", "eff_close_scene.wav", "eff_click_tab.ogg",
    /*   4 */ "eff_up.ogg", "eff_sx_succ.mp3", "eff_sx_fail.mp3", "eff_daimond.mp3",
    /*   8 */ "rz_nan_denglu.ogg", "rz_nv_denglu.ogg", "sz_nan_denglu.ogg", "sz_nv_denglu.ogg",
    /*  12 */ "mz_nan_denglu.ogg", "mz_nv_denglu.ogg", "rzpy_nan_slz.ogg", "rzpy_nan_hjzj.ogg",
    /*  16 */ "rzpy_nan_jsj.ogg", "rzpy_nan_wjsp.ogg", "rzpy_nv_slz.ogg", "rzpy_nv_hjzj.ogg",
    /*  20 */ "rzpy_nv_jsj.ogg", "rzpy_nv_wjsp.ogg", "mzpy_nan_smhx.ogg", "mzpy_nan_smzz.ogg",
    /*  24 */ "mzpy_nan_myxb.ogg", "mzpy_nan_msjl.ogg", "mzpy_nv_smhx.ogg", "mzpy_nv_smzz.ogg",
    /*  28 */ "mzpy_nv_myxb.ogg", "mzpy_nv_msjl.ogg", "szpy_nan_hfhy.ogg", "szpy_nan_jght.ogg",
    /*  32 */ "szpy_nan_mshc.ogg", "szpy_nan_blfm.ogg", "szpy_nv_hfhy.ogg", "szpy_nv_jght.ogg",
    /*  36 */ "szpy_nv_mshc.ogg", "szpy_nv_blfm.ogg", "sz_nan_pg.ogg", "sz_nv_pg.ogg",
    /*  40 */ "sz_nan_sj.ogg", "sz_nv_sj.ogg", "sz_nan_yc.ogg", "sz_nv_yc.ogg",
    /*  44 */ "sz_ty_hfhy.ogg", "sz_ty_jght.ogg", "sz_ty_mshc.ogg", "sz_ty_blfm.ogg",
    /*  48 */ "mz_nan_pg.ogg", "mz_nv_pg.ogg", "mz_nan_sj.ogg", "mz_nv_sj.ogg",
    /*  52 */ "mz_ty_yc.ogg", "mz_ty_smhx.ogg", "mz_ty_smzs.ogg", "mz_ty_myxb.ogg",
    /*  56 */ "mz_ty_mszh.ogg", "rz_nan_pg.ogg", "rz_nv_pg.ogg", "rz_nan_sj.ogg",
    /*  60 */ "rz_nv_sj.ogg", "rz_ty_yc.ogg", "rz_ty_slz.ogg", "rz_ty_hjzj.ogg",
    /*  64 */ "rz_ty_jsj.ogg", "rz_ty_wjsp.ogg", "yuanfeng.ogg", "xingtian.ogg",
    /*  68 */ "tianzun.ogg", "xuanwu.ogg", "fengyao.ogg", "juren.ogg",
    /*  72 */ "qinglong.ogg", "dadiao.ogg", "huayao.ogg", "houwang.ogg",
    /*  76 */ "hanbing.ogg", "hongdieyao.ogg", "dujiaoshou.ogg", "diejing.ogg",
    /*  80 */ "baihu.ogg", "soundgw_kulou.ogg", "soundgw_qiangdao.ogg", "soundgw_langlei.ogg",
    /*  84 */ "soundgw_yeshou.ogg", "soundgw_feiqin.ogg", "soundgw_youling.ogg", "soundgw_jian.ogg",
    /*  88 */ "soundgw_molei.ogg", "soundgw_guaiwushou.ogg", "soundgw_qiang.ogg", "soundgw_hu.ogg",
    /*  92 */ "soundcw_faxi.ogg", "soundcw_wuxi.ogg", "soundcw_yeshou.ogg", "eff_turntable.ogg",
    /*  96 */ "eff_article_appear_new.ogg", "sstm.ogg", "htmd.ogg", "eff_hbsound.ogg",
    /* 100 */ "hundunshou.ogg", "hundunzhili.ogg", "nvwangbihu.ogg", "nvwangpugong.ogg",
    /* 104 */ "feisheng.ogg", "icebeast_att.ogg", "icebeast_skill.ogg", "tianmo_att.ogg",
    /* 108 */ "tianmo_skill.ogg", "red_blue.ogg", "red_chip.ogg", "red_clock.ogg",
    /* 112 */ "red_dice.ogg", "red_over.ogg", "red_ready.ogg", "red_win.ogg",
    /* 116 */ "red_lost.ogg", "red_appear.ogg", "red_f_1.ogg", "red_f_2.ogg",
    /* 120 */ "red_f_3.ogg", "red_f_4.ogg", "red_f_5.ogg", "red_f_6.ogg",
    /* 124 */ "red_m_1.ogg", "red_m_2.ogg", "red_m_3.ogg", "red_m_4.ogg",
    /* 128 */ "red_m_5.ogg", "red_m_6.ogg", "dog.ogg", "panda.ogg",
    /* 132 */ "cnm.ogg", "fishCarePick.ogg", "vegCarePick.ogg", "monkey_king_skill.ogg",
    /* 136 */ "monkey_king_attack.ogg",
};

// The position is the number that playMusic takes. Entries 4 and 8 name the same file, but
// playMusic compares numbers, so going from 4 to 8 starts that file again.
constexpr std::array kMusic = {
    /*   0 */ "DL_bgmusic.mp3", "ZD_Nomal_bgmusic.ogg", "ZD_Pk_bgmusic.ogg", "ZD_boss_bgmusic.ogg",
    /*   4 */ "map_102_bgmusic.ogg", "map_103_bgmusic.ogg", "map_101_bgmusic.ogg", "map_201_bgmusic.ogg",
    /*   8 */ "map_102_bgmusic.ogg", "red_bg.ogg", "family_bg.ogg",
};
// clang-format on

constexpr int kEffectCount = kEffects.size();
constexpr int kMusicCount = kMusic.size();
// The three sounds of the user interface and the six voices of role creation.
constexpr std::array kLoginEffects = {1, 2, 3, 8, 9, 10, 11, 12, 13};
// Measured on a clock of whole seconds: an effect recorded at 100 is due once the clock reads 108,
// however late in second 100 it began.
constexpr int kMaxEffectSeconds = 8;

std::string soundPath(const char* file)
{
    return std::string("sound/") + file;
}

bool isEnabled(const char* key)
{
    return GameSetConf::getInstance()->getSetConf(key) != 0;
}

// Turns the stored percentage into the engine's scale, so 50 becomes 0.5. The cast comes before
// the division, as whole-number division would give 0 for every setting from 0 to 99.
float chosenVolume()
{
    return static_cast<float>(GameSetConf::getInstance()->getSetConf(setting::kVolume)) / 100;
}

} // namespace

VXGameAudioManager::VXGameAudioManager()
{
    // The callback holds a bare pointer to this object. timers_ is the last member declared and so
    // the first destroyed, before the list that update reads.
    timers_.everyFrame(0, [this](float) { update(); });
}

VXGameAudioManager::~VXGameAudioManager()
{
    audio::stopAllEffects();
    audio::stopMusic();
}

void VXGameAudioManager::preLoadLoginEffect()
{
    // These numbers index kEffects without a range check, so each must stay a valid position when
    // the table changes.
    for (const int effect : kLoginEffects)
        audio::preloadEffect(soundPath(kEffects[effect]));
}

void VXGameAudioManager::preLoadMusicAndEffect()
{
    // Goes through the effects table alone, all 137 files; no music is loaded ahead here.
    for (const char* file : kEffects)
        audio::preloadEffect(soundPath(file));
}

void VXGameAudioManager::playMusic(int music)
{
    if (music < 0 || music >= kMusicCount || music == currentMusic_)
        return;
    const std::string path = soundPath(kMusic[music]);
    // Leaving before currentMusic_ changes keeps the old track current, and a later call with the
    // same number tries again.
    if (!engine::files::exists(path))
        return;

    audio::setMusicVolume(chosenVolume());
    audio::playMusic(path);
    currentMusic_ = music;
    // Started all the same, so that switching the music on only has to resume it.
    if (!isEnabled(setting::kMusic))
        audio::pauseMusic();
}

void VXGameAudioManager::pauseMusic()
{
    audio::pauseMusic();
}

void VXGameAudioManager::resumMusic()
{
    // With the setting off the track stays paused, so a caller that switches music on has to store
    // the setting before calling this.
    if (isEnabled(setting::kMusic))
        audio::resumeMusic();
}

void VXGameAudioManager::stopMusic()
{
    audio::stopMusic();
}

void VXGameAudioManager::playEffect(int effect)
{
    // Numbers 0 to 136 are played; anything else is logged and dropped, so a bad number from a
    // caller does no harm to the table access below.
    if (effect >= kEffectCount)
        engine::log("effectid = {} is >= Sound_count = {}", effect, kEffectCount);
    else if (effect < 0)
        engine::log("effectid = {} < 0", effect);
    else
        start(soundPath(kEffects[effect]), effect);
}

void VXGameAudioManager::playEffect(const std::string& path)
{
    // The -1 keeps the effect out of recentEffects, while the time limit still applies to it.
    start(path, -1);
}

void VXGameAudioManager::start(const std::string& path, int number)
{
    // An effect that is switched off or has no file leaves no record, so recentEffects does not
    // report it.
    if (!isEnabled(setting::kSoundEffect) || !engine::files::exists(path))
        return;
    audio::setEffectsVolume(chosenVolume());
    // Appending keeps the list in order of starting, which recentEffects relies on for its
    // oldest-first answer.
    playedEffects_.push_back({engine::nowSeconds(), audio::playEffect(path), number});
}

std::vector<int> VXGameAudioManager::recentEffects() const
{
    std::vector<int> numbers;
    for (const PlayedEffect& effect : playedEffects_) {
        if (effect.number >= 0)
            numbers.push_back(effect.number);
    }
    return numbers;
}

void VXGameAudioManager::stopEffect(audio::EffectHandle handle)
{
    if (handle == kAllEffects) {
        playedEffects_.clear();
        audio::stopAllEffects();
    } else {
        // The record stays, so the number still counts as recent until its time is up.
        audio::stopEffect(handle);
    }
}

void VXGameAudioManager::setVolume(float volume)
{
    // Changes the engine but not the stored setting. The next track or effect to start applies the
    // setting again, so a lasting change must be stored too.
    audio::setMusicVolume(volume);
    audio::setEffectsVolume(volume);
}

void VXGameAudioManager::update()
{
    if (playedEffects_.empty())
        return;
    // The time is taken once and shared by both passes below. With a fresh reading in the second
    // pass, a record could expire in between and be erased without its effect having been stopped.
    const auto isExpired = [now = engine::nowSeconds()](const PlayedEffect& effect) {
        return now - effect.startTime >= kMaxEffectSeconds;
    };
    for (const PlayedEffect& effect : playedEffects_) {
        if (isExpired(effect))
            stopEffect(effect.handle);
    }
    std::erase_if(playedEffects_, isExpired);
}
