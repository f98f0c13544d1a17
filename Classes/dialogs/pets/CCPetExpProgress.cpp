/*
 * Turns changes of experience into a new step and a queue of bar animations. walkSteps does the
 * arithmetic without touching any object; walk stores its result in step_ and experience_ and then
 * queues the sweeps. The two bars differ in the table behind needOf, in their limits and in the
 * pet fields they start from. Successive addValue calls build on each other's result until refresh
 * reads the pet's record again.
 */
#include "dialogs/pets/CCPetExpProgress.h"

#include "ControlExt/ui/Basics.h"
#include "engine/Actions.h"
#include "engine/ProgressBar.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/Saturated.h"
#include "gamebase/Text.h"
#include "logic/pets/VXGamePetExpMgr.h"
#include "logic/pets/VXGamePlayerPet.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace act = engine::act;

namespace {

constexpr TextId kAllStars{498};
constexpr float kOpeningSeconds = 0.25f;
// A whole sweep at the usual pace: 99.9 points at 0.005 seconds each.
constexpr float kTopSeconds = 0.4995f;
constexpr int kLowestLevel = 1;
constexpr int kLowestStar = 0;

// Null both when there is no pet module and when it has no such pet.
const VXGamePetData* findPet(int petSeqId)
{
    const auto* pets = findRoleData<VXGamePlayerPet>();
    return pets ? pets->findPetDataBySeqId(petSeqId) : nullptr;
}

} // namespace

CCPetProgressBase::~CCPetProgressBase()
{
    // Queued callbacks hold `this`, so none may stay on the bar once this object is gone.
    if (bar_)
        bar_->stopAllActions();
}

bool CCPetProgressBase::build(int petSeqId, float labelY, engine::Vec2 labelAnchor)
{
    // The background comes first because its size becomes the node's size, from which the label's
    // position is taken. A missing bar picture makes this return false, and the create methods
    // then return null.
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
                                                     int top, const Run& sameNeed)
{
    constexpr std::int64_t kLargestStep = std::numeric_limits<int>::max();
    // At least 1 in any case, so that both loops below advance on every pass. Without sameNeed the
    // walk goes step by step.
    const auto runOf = [&](int from, int direction) {
        return sameNeed ? std::max<std::int64_t>(1, sameNeed(from, direction)) : std::int64_t{1};
    };
    const bool hasTop = top != kNoTop;
    Walk walk{step, experience, needOf(step), {}};
    std::int64_t at = step;
    std::int64_t held = experience;
    std::int64_t need = walk.need;
    std::int64_t rest = delta;
    // Records one sweep per crossed step, or only the first of the whole walk when everyStep is
    // false.
    const auto sweep = [&](bool up, std::int64_t crossed) {
        for (std::int64_t i = 0; i < crossed && (everyStep || walk.sweeps.empty()); ++i)
            walk.sweeps.push_back(up);
    };
    if (rest > 0) {
        // Filling a step exactly already crosses it: 80 of 100 plus 20 gives the next step with 0.
        while (!(hasTop && at == top) && at < kLargestStep && need > 0 && rest >= need - held) {
            // The first crossing costs what the step still lacks, each further one of the run its whole need.
            const std::int64_t affordable = 1 + (rest - (need - held)) / need;
            const std::int64_t crossed = std::min({affordable, runOf(static_cast<int>(at), 1), kLargestStep - at});
            // With 30 of 100 held, 350 to give and a run of equal needs, 1 + (350 - 70) / 100 = 3
            // steps are crossed for 70 + 200 = 270, and 80 remain for the new step.
            rest -= need - held + (crossed - 1) * need;
            at += crossed;
            held = 0;
            sweep(true, crossed);
            // Leaves before asking for the top step's need, so `need` stays that of the step
            // before.
            if (hasTop && at == top)
                break;
            need = needOf(static_cast<int>(at));
        }
        held += rest;
    } else if (hasTop && at == top && rest >= -held) {
        held += rest;
    } else {
        // Goes down as long as the loss exceeds what the current step holds; a loss equal to it
        // stays in the step with 0.
        while (rest < -held) {
            if (at <= lowest) {
                // Nothing lies below the lowest step.
                held = 0;
                rest = 0;
                break;
            }
            const std::int64_t deficit = -(rest + held);
            need = needOf(static_cast<int>(at - 1));
            // Without a need there is nothing to subtract from, so the walk ends in that step with
            // no experience and drops the remaining loss.
            if (need <= 0) {
                at -= 1;
                held = 0;
                rest = 0;
                break;
            }
            // Rounded up, since a partly used step must be entered too. Holding 20 in step 5 and
            // losing 250 at 100 a step leaves a deficit of 230, so 3 steps are entered: step 2
            // starts full at 100, loses the last 30 and ends at 70.
            const std::int64_t wanted = (deficit + need - 1) / need;
            const std::int64_t entered = std::min({wanted, runOf(static_cast<int>(at - 1), -1), at - lowest});
            at -= entered;
            held = need;
            rest = -(deficit - (entered - 1) * need);
            sweep(false, entered);
        }
        held += rest;
    }
    walk.step = static_cast<int>(at);
    walk.experience = saturated(held);
    walk.need = saturated(need);
    return walk;
}

void CCPetProgressBase::walk(int delta, bool everyStep, int lowest, int top)
{
    // The new sweep starts from wherever the bar stands now. step_ and experience_ take their
    // final values at once, so a call during an animation still adds up correctly.
    bar_->stopAllActions();
    const auto walked = walkSteps(
        step_, experience_, delta, [this](int step) { return needOf(step); }, everyStep, lowest, top,
        [this](int step, int direction) { return sameNeed(step, direction); });
    step_ = walked.step;
    experience_ = walked.experience;

    std::vector<engine::Action*> queued;
    float at = bar_->percentage();
    for (const bool up : walked.sweeps) {
        const float after = up ? 0 : kFull;
        // Time follows distance: from 40 up to 99.9 takes about 0.3 seconds. The callback then
        // puts the bar at the opposite end, empty after a rise and full after a fall, ready for
        // the next step.
        queued.push_back(act::progressTo((up ? kFull - at : at) * kSecondsPerPoint, up ? kFull : 0));
        queued.push_back(act::call([this, after] { bar_->setPercentage(after); }));
        at = after;
    }
    // The top has no count to show, so the bar fills and a fixed text replaces the numbers.
    if (top != kNoTop && step_ == top) {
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

std::int64_t CCPetExpProgress::sameNeed(int step, int direction) const
{
    // Lets walkSteps cross a run of levels with equal needs in one stride.
    return VXGamePetExpMgr::getInstance()->levelsLike(step, direction);
}

void CCPetExpProgress::refresh()
{
    const auto* pet = findPet(petSeqId_);
    if (!pet)
        return;
    bar_->stopAllActions();
    // The previewed step is the sum of level and feilv, while the need shown comes from the
    // record's nextlvexp and not from needOf.
    step_ = saturatedSum(pet->level, pet->feilv);
    experience_ = pet->exp;
    bar_->setPercentage(0);
    bar_->runAction(act::progressTo(kOpeningSeconds, shareOf(experience_, pet->nextlvexp)));
    showCount(pet->nextlvexp);
}

void CCPetExpProgress::addValue(int delta)
{
    // One sweep stands for any number of crossed levels, and no top limits the walk.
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
    // Without a pet the caller still gets a bar, but an empty one with no text.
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
    // No need in the table shows a full bar at once, without animation.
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
    // Every crossed star gets its own sweep, between star 0 and star 9.
    if (delta != 0)
        walk(delta, true, kLowestStar, kTopStar);
}
