#include "dialogs/pets/CCPetExpProgress.h"

#include "ControlExt/ui/Basics.h"
#include "engine/Actions.h"
#include "engine/ProgressBar.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/Saturated.h"
#include "gamebase/Text.h"
#include "logic/pets/VXGamePetExpMgr.h"
#include "logic/pets/VXGamePlayerPet.h"

#include <vector>

namespace act = engine::act;

namespace {

constexpr TextId kAllStars{498};
constexpr float kOpeningSeconds = 0.25f;
constexpr float kTopSeconds = 0.4995f;
constexpr int kLowestLevel = 1;
constexpr int kLowestStar = 0;

const VXGamePetData* findPet(int petSeqId)
{
    const auto* pets = findRoleData<VXGamePlayerPet>();
    return pets ? pets->findPetDataBySeqId(petSeqId) : nullptr;
}

} // namespace

CCPetProgressBase::~CCPetProgressBase()
{
    if (bar_)
        bar_->stopAllActions();
}

bool CCPetProgressBase::build(int petSeqId, float labelY, engine::Vec2 labelAnchor)
{
    petSeqId_ = petSeqId;
    auto* ground = ui::sprite(this, "weapon/exp_bg.png", {.anchor = ui::kBottomLeft});
    setSize(ground->size());
    bar_ = engine::ProgressBar::create("weapon/exp_now.png");
    if (bar_)
        ui::add(this, bar_, {.at = ui::kCentered});
    label_ = ui::label(this, "", {.size = 18, .at = {width() / 2, labelY}, .anchor = labelAnchor, .z = 1});
    return bar_ != nullptr;
}

float CCPetProgressBase::percentage() const
{
    return bar_ ? bar_->percentage() : 0;
}

// A need of 0 or less, where the table has no row, shows a full bar.
float CCPetProgressBase::shareOf(int experience, int need)
{
    return need > 0 ? static_cast<float>(experience) * 100 / static_cast<float>(need) : kFull;
}

void CCPetProgressBase::showCount(int need)
{
    label_->setText(formatText("%d/%d", experience_, need));
}

CCPetProgressBase::Walk CCPetProgressBase::walkSteps(int step, int experience, int delta,
                                                     const std::function<int(int)>& needOf, bool everyStep, int lowest,
                                                     int top)
{
    Walk walk{step, experience, needOf(step), {}};
    const auto sweep = [&](bool up) {
        if (everyStep || walk.sweeps.empty())
            walk.sweeps.push_back(up);
    };
    if (delta > 0) {
        while (walk.step != top && walk.need > 0 && delta >= walk.need - walk.experience) {
            delta -= walk.need - walk.experience;
            ++walk.step;
            walk.experience = 0;
            sweep(true);
            if (walk.step == top)
                break;
            walk.need = needOf(walk.step);
        }
        walk.experience += delta;
    } else if (walk.step == top && delta >= -walk.experience) {
        walk.experience += delta;
    } else {
        while (delta < -walk.experience) {
            delta += walk.experience;
            if (walk.step > lowest)
                --walk.step;
            walk.need = needOf(walk.step);
            if (walk.need <= 0) {
                walk.experience = 0;
                delta = 0;
                break;
            }
            walk.experience = walk.need;
            sweep(false);
        }
        walk.experience += delta;
    }
    return walk;
}

void CCPetProgressBase::walk(int delta, bool everyStep, int lowest, int top)
{
    bar_->stopAllActions();
    const auto walked = walkSteps(
        step_, experience_, delta, [this](int step) { return needOf(step); }, everyStep, lowest, top);
    step_ = walked.step;
    experience_ = walked.experience;

    std::vector<engine::Action*> queued;
    float at = bar_->percentage();
    for (const bool up : walked.sweeps) {
        const float after = up ? 0 : kFull;
        queued.push_back(act::progressTo((up ? kFull - at : at) * kSecondsPerPoint, up ? kFull : 0));
        queued.push_back(act::call([this, after] { bar_->setPercentage(after); }));
        at = after;
    }
    if (step_ == top) {
        queued.push_back(act::progressTo(kTopSeconds, kFull));
        label_->setText(text(kAllStars));
    } else {
        const float share = shareOf(experience_, walked.need);
        queued.push_back(act::progressTo(share * kSecondsPerPoint, share));
        showCount(walked.need);
    }
    bar_->runAction(act::sequence(queued));
}

// The level bar

CCPetExpProgress* CCPetExpProgress::create(int petSeqId)
{
    auto* progress = engine::make<CCPetExpProgress>();
    if (!progress->build(petSeqId, 5, ui::kBottom))
        return nullptr;
    progress->refresh();
    return progress;
}

int CCPetExpProgress::needOf(int step) const
{
    return VXGamePetExpMgr::getInstance()->getPetExpByLv(step);
}

void CCPetExpProgress::refresh()
{
    const auto* pet = findPet(petSeqId_);
    if (!pet)
        return;
    bar_->stopAllActions();
    step_ = saturatedSum(pet->level, pet->feilv);
    experience_ = pet->exp;
    bar_->setPercentage(0);
    bar_->runAction(act::progressTo(kOpeningSeconds, shareOf(experience_, pet->nextlvexp)));
    showCount(pet->nextlvexp);
}

void CCPetExpProgress::addValue(int delta)
{
    if (delta != 0)
        walk(delta, false, kLowestLevel, kNoTop);
}

// The star bar

CCPetUpStarExpProgress* CCPetUpStarExpProgress::create(int petSeqId)
{
    auto* progress = engine::make<CCPetUpStarExpProgress>();
    if (!progress->build(petSeqId, 0, ui::kTop))
        return nullptr;
    const auto* pet = findPet(petSeqId);
    if (!pet)
        return progress;
    progress->step_ = pet->quality;
    progress->experience_ = pet->starexp;
    if (pet->quality >= kTopStar) {
        progress->showTop(kOpeningSeconds);
    } else {
        const int need = progress->needOf(pet->quality);
        progress->bar_->runAction(act::progressTo(kOpeningSeconds, shareOf(pet->starexp, need)));
        progress->showCount(need);
    }
    return progress;
}

int CCPetUpStarExpProgress::needOf(int step) const
{
    return roleData<VXGamePlayerPet>().getPetUpStarExp(step);
}

void CCPetUpStarExpProgress::showTop(float seconds)
{
    bar_->runAction(act::progressTo(seconds, kFull));
    label_->setText(text(kAllStars));
}

void CCPetUpStarExpProgress::refresh()
{
    const auto* pet = findPet(petSeqId_);
    if (!pet)
        return;
    bar_->stopAllActions();
    step_ = pet->quality;
    experience_ = pet->starexp;
    const int need = needOf(step_);
    if (need <= 0) {
        bar_->setPercentage(kFull);
        return;
    }
    const float share = shareOf(experience_, need);
    bar_->runAction(act::progressTo(kOpeningSeconds, share));
    bar_->setPercentage(share);
}

void CCPetUpStarExpProgress::addValue(int delta)
{
    if (delta != 0)
        walk(delta, true, kLowestStar, kTopStar);
}
