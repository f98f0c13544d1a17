/*
 * Plays a guide's script as an overlay, one step at a time. Creating the layer reports the guide
 * as done, readies the main scene and parses the first step. Parsing settles how a step ends and
 * what its bubble says, while the marks are drawn only once a target is known, from the queue or
 * from a direct call. In a step that waits for a tap, the tap goes on to the button and leaves a
 * request, which `update` carries out. Guides that wait for the game move on through `onNextGuide`
 * instead.
 */
#include "dialogs/guide/DialogGuideLayer.h"

#include "ControlExt/ui/Basics.h"
#include "Scene/SceneMain.h"
#include "Scene/hud/CCSystoleMenu.h"
#include "Scene/hud/CCTaskZhuizhong.h"
#include "Scene/map/CCMyMap.h"
#include "Scene/map/CCMyPlayer.h"
#include "dialogs/guide/GuideMarks.h"
#include "engine/ClippingNode.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "gamebase/GameComm.h"
#include "gamebase/SceneTags.h"
#include "gamebase/Screens.h"
#include "logic/guide/VXGameGuideMgr.h"

#include <algorithm>
#include <iterator>

using engine::Size;
using engine::Touch;
using engine::Vec2;

namespace {

constexpr int kPriority = -10001;
// These go on only when the game confirms that the player has got there.
constexpr int kWaitingGuides[] = {9, 10, 14, 17, 18, 19, 21, 23, 26, 27, 30, 37, 39, 41};
constexpr engine::Color kGrey{50, 50, 50, 125};

class GuideOverlay : public screens::Guide {
public:
    bool isShown() const override { return GameComm::isExistGuideLayer(); }

    void show(int guideId) override
    {
        DialogGuideLayer::open(VXGameGuideMgr::getInstence()->getGuideGroupById(guideId));
    }

    void createPetBuZhenGuide() override { GameComm::createPetBuZhenGuide(); }
};

GuideOverlay overlay;
// Takes a reference, so `overlay` has to be defined first: the objects of one file are set up in
// the order they stand.
const screens::Provide<screens::Guide> providedOverlay(overlay);

} // namespace

DialogGuideLayer::DialogGuideLayer() : Modal(ui::Priority{kPriority}) {}

DialogGuideLayer::~DialogGuideLayer()
{
    engine::log("~~~~~~~~~~~~~~~~~~~~~remove DialogGuideLayer!!!!!!!!!!!!!!!!!!!!!!!!");
}

DialogGuideLayer* DialogGuideLayer::create(const VXGameGuideGroup* group)
{
    return group ? create(GuideScript::of(*group)) : nullptr;
}

DialogGuideLayer* DialogGuideLayer::open(const VXGameGuideGroup* group, const Node* target)
{
    return group ? open(GuideScript::of(*group), target) : nullptr;
}

DialogGuideLayer* DialogGuideLayer::open(GuideScript script, const Node* target)
{
    auto* guide = create(std::move(script));
    // `create` has already parsed the first step, so its wait time and bubble text are set when
    // the target is drawn.
    if (guide && target)
        guide->onReceiveClickPosition(target->toWorld({0, 0}), target->size(), true);
    GameComm::addGuideLayer(guide);
    return guide;
}

DialogGuideLayer* DialogGuideLayer::create(GuideScript script)
{
    auto* layer = engine::make<DialogGuideLayer>();
    return layer->initSelf(std::move(script)) ? layer : nullptr;
}

bool DialogGuideLayer::initSelf(GuideScript script)
{
    setTag(tags::kGuideLayer);
    script_ = std::move(script);
    // Reporting and unlocking come before the check for steps, so a group without steps still
    // counts as done and still brings its buttons, though no layer comes of it.
    script_.reportFinished();
    prepareMainScene(script_.buttonIds);
    if (script_.steps.empty())
        return false;

    clearDistractions();
    // Guide 9 is in the list, for example, so its taps do not change the step until `onNextGuide`
    // allows it.
    autoAdvance_ = std::ranges::count(kWaitingGuides, script_.id) == 0;
    parseAndCreateControls();
    scheduleUpdate();
    engine::log("++++++++++++++++++++++++++++++++++++guideid = {}", script_.id);
    return true;
}

void DialogGuideLayer::prepareMainScene(const std::vector<int>& buttonIds)
{
    SceneMain* scene = GameComm::getMainLayer();
    if (!scene)
        return;
    CCMyPlayer::getMyPlayer()->playerStopMove(true, true);
    scene->getMenu()->showMenuWhenGuide();
    if (auto* tracker = scene->getTaskTracker())
        tracker->setOpen();
    std::vector<int> unlocked;
    std::ranges::copy_if(buttonIds, std::back_inserter(unlocked), [](int id) { return id <= menuButton::kLastFixed; });
    scene->appendMenuItemByButtonId(unlocked, true);
}

void DialogGuideLayer::clearDistractions()
{
    if (!GameComm::getMainLayer())
        return;
    GameComm::getMainLayer()->removeAchieveTipForGuide();
    CCMyMap::shareMyMap()->setSelectNpc(CCMyMap::kNoNpc);
    CCMyMap::shareMyMap()->closeNpcDialog();
}

// While the main menu unfolds, its buttons are not yet under the hole.
bool DialogGuideLayer::isMenuStill()
{
    const SceneMain* scene = GameComm::getMainLayer();
    // In a fight or without a main layer there is no menu to wait for. The null check has to stand
    // before the menu is asked.
    return engine::director().runningScene()->tag() == tags::kFightScene || !scene ||
           scene->getMenu()->acceptsTouches();
}

void DialogGuideLayer::parseAndCreateControls()
{
    stepTime_ = 0;
    // Moves the index on as it reads. With three steps the fourth call finds index 3, gets an
    // empty text and ends the guide. A blank step in the middle ends it too.
    const std::string_view text = stepIndex_ < script_.steps.size() ? script_.steps[stepIndex_++] : std::string_view();
    if (text.empty()) {
        // Also for a first step, when there is no parent to leave yet.
        finishInNextUpdate();
        close();
        return;
    }
    removeAllChildren();
    highlight_ = nullptr;

    const GuideStep step = GuideStep::parse(text);
    // The wait time carries over but the tip does not: after "time:3", a step with only a tip also
    // lasts 3 seconds, while a step without a tip shows no bubble.
    waitTime_ = step.waitTime.value_or(waitTime_);
    tip_ = step.tip.value_or(GuideStep::Tip{});
    // With an empty queue the step stays unmarked until a target is shown directly, and `tip_`
    // keeps the bubble's words until then.
    if (!targets_.empty()) {
        onReceiveClickPosition(targets_.front().origin(), targets_.front().size(), true);
        targets_.pop_front();
    }
}

void DialogGuideLayer::appendClickPoint(Vec2 corner, Size size, bool front)
{
    // The first step is parsed during creation, before a target can be queued, so queued targets
    // serve the steps parsed after it, one each.
    targets_.emplace(front ? targets_.begin() : targets_.end(), corner, size);
}

void DialogGuideLayer::appendTarget(const Node* button, bool front)
{
    // The box is read now, not when its step comes, so a button that moves in between leaves the
    // mark at its old place.
    if (button)
        appendClickPoint(button->worldBox().origin(), button->worldBox().size(), front);
}

void DialogGuideLayer::showTarget(const Node* button)
{
    if (button)
        onReceiveClickPosition(button->worldBox().origin(), button->worldBox().size(), true);
}

void DialogGuideLayer::onReceiveClickPosition(Vec2 point, Size size, bool isCorner)
{
    // The hole and the bubble of an earlier target go with its marks.
    removeAllChildren();
    // A corner at (100, 50) with a size of 80 by 40 puts the middle, where the marks are anchored,
    // at (140, 70).
    highlight_ = ui::add(this, CCGuideNode::create(size), {.at = isCorner ? point + size.center() : point});
    if (!isTimed())
        greyAround(*highlight_);
    if (!tip_.text.empty())
        addChild(CCGuideTip::create(tip_.text, tip_.offset, highlight_->position(), size));
}

void DialogGuideLayer::greyAround(const Node& highlight)
{
    auto* hole =
        ui::panel(nullptr, "comm/guidetm.png", {.size = highlight.size() + Size{7, 7}, .at = highlight.position()});
    // The same pulse as that of the marks, started in the same call, so that hole and marks shrink
    // and grow together.
    pulseForGuide(*hole);
    // Inverted, so that the grey fills everything but the hole.
    auto* clip = add(engine::ClippingNode::create(hole, {.inverted = true, .alphaThreshold = 1}));
    clip->setSize(size());
    ui::colorLayer(clip, kGrey);
}

void DialogGuideLayer::onNextGuide(bool autoAdvance)
{
    // Once a call has passed true, taps drive the guide and later calls do nothing.
    if (autoAdvance_)
        return;
    autoAdvance_ = autoAdvance;
    // A tap from while the guide waited must not skip the step that is shown now.
    nextStepRequested_ = false;
    parseAndCreateControls();
}

void DialogGuideLayer::update(float seconds)
{
    if (finishing_) {
        close();
    } else if (nextStepRequested_ && autoAdvance_) {
        nextStepRequested_ = false;
        parseAndCreateControls();
    } else if (isTimed()) {
        stepTime_ += seconds;
        // The time has to exceed the limit, so a wait of 0 ends at the first update that brings
        // any time.
        if (stepTime_ > waitTime_)
            parseAndCreateControls();
    }
}

bool DialogGuideLayer::ccTouchBegan(const Touch&)
{
    if (!isTimed())
        return acceptsTouches_;
    // During a timed step a touch ends the whole guide, not just that step.
    close();
    return false;
}

void DialogGuideLayer::ccTouchEnded(const Touch& touch)
{
    // Without a mark there is nothing to hit, so a tap anywhere asks for the next step.
    if (!highlight_) {
        nextStepRequested_ = true;
        return;
    }
    // Read before the marks go, as the tap is sent to this middle wherever in the mark the finger
    // was. With a middle at (140, 70) and a size of 80 by 40, x from 100 to 180 and y from 50 to
    // 90 count.
    const Vec2 center = toWorld(highlight_->position());
    if (!isMenuStill() || !engine::Rect(center - highlight_->center(), highlight_->size()).contains(touch.location))
        return;
    // The marks go before the tap is passed on. If the button answers by showing a new target,
    // clearing afterwards would wipe the new marks.
    removeAllChildren();
    highlight_ = nullptr;
    nextStepRequested_ |= autoAdvance_;
    passTapOn(center);
}

void DialogGuideLayer::passTapOn(Vec2 point)
{
    // Makes `ccTouchBegan` turn down the guide's own tap, which would otherwise be caught here
    // instead of reaching the button.
    acceptsTouches_ = false;
    engine::director().touches().tap(point);
    acceptsTouches_ = true;
}
