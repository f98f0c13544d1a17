/*
 * Builds each popup completely inside its static create, which returns null when there is nothing
 * valid to show. The item offer stores its arguments first, because the validity test, the
 * builders and the button handlers all read them from the fields. It is then driven by its two
 * buttons, while the achievement notice listens for touches as long as it is on the stage. Both
 * end by removing themselves and calling playNextTip, which lets the main layer go on with its
 * next tip.
 */
#include "Scene/hud/RewardPopups.h"

#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Frames.h"
#include "Scene/SceneMain.h"
#include "dialogs/guide/DialogGuideLayer.h"
#include "engine/Director.h"
#include "gamebase/GameComm.h"
#include "gamebase/VXGamePlayer.h"
#include "gamebase/gm_articles/GameArticlesMgr.h"
#include "logic/achieve/VXGamePlayerAchieve.h"
#include "logic/items/VXGameArtcilesJewelry.h"
#include "logic/items/VXGamePlayerBag.h"
#include "logic/items/VXGamePlayerEquip.h"

#include <fmt/format.h>

namespace {

constexpr TextId kRating{88};
constexpr TextId kUse{156};
constexpr TextId kTitleGained{424};
constexpr TextId kCount{785};

constexpr int kButtonPriority = -600;
constexpr int kAchievePriority = -6000;
constexpr engine::Color kAchieveGreen{34, 174, 6};

constexpr int kMountClass = 40;
constexpr int kPetGuide = 37;
constexpr int kMountGuide = 39;

// Does nothing when there is no main layer. It uses no popup, so it may run after one has been
// removed.
void playNextTip()
{
    if (auto* scene = GameComm::getMainLayer())
        scene->onPlayNextGameTip();
}

// May give null, also for the ornament being worn, so isBetterOrnament tests each result before it
// reads values from it.
const VXGamePlayerArticlesJewelryData* ownedOrnament(int seqId)
{
    return roleData<GamePlayerArticlesList>().findData<VXGamePlayerArticlesJewelryData>(seqId);
}

void addTitle(engine::Node& popup, const VXGamePlayerTitleItem& title)
{
    // The doubled braces are fmt's escape for single ones, so the rich text receives {c
    // #000000}...{/c} around the caption and {c #d17b0b}...{/c} around the title's name.
    ui::richText(popup,
                 fmt::format("{{c #000000}}{}{{/c}}{{c #d17b0b}}{}{{/c}}", text(kTitleGained), title.getTitleName()),
                 {.size = 20, .box = {253, 30}, .shadow = true, .at = {30, 27}, .anchor = ui::kLeft});
    // Anchored by its bottom at the popup's full height, so the picture stands on the upper edge
    // and reaches out above it.
    ui::sprite(popup, fmt::format("achieve/t/{}.png", title.getTitleImage()),
               {.at = {popup.width() / 2 + 5, popup.height()}, .anchor = ui::kBottom, .scale = 1.3f});
}

} // namespace

getWeaponAction* getWeaponAction::create(std::string_view name, std::string_view image, int articleId, int seqId,
                                         int rating, int count, int cellIndex)
{
    auto* popup = engine::make<getWeaponAction>();
    popup->articleId_ = articleId;
    popup->seqId_ = seqId;
    popup->rating_ = rating;
    popup->count_ = count;
    popup->cellIndex_ = cellIndex;
    // The fields must be set before this call, since onActive compares them with the bag. A stale
    // offer ends here, before any child is built.
    if (!popup->onActive())
        return nullptr;
    popup->buildFrame();
    popup->buildItem(name, image);
    popup->buildButtons();
    return popup;
}

bool getWeaponAction::onActive() const
{
    const auto* cell = roleData<VXGamePlayerBag>().getCell(cellIndex_);
    // The bag may have changed since the offer was queued, so the cell must still hold the same
    // item in the same number. An offer of 5 pieces is void once the cell holds 4 or 6.
    if (!cell || cell->getArticlesSeqId() != seqId_ || cell->getArticlesId() != articleId_ ||
        cell->getArticlesCount() != count_)
        return false;
    // Other classes need no more than to lie in their cell; the comparison and the level test
    // below are for ornaments.
    if (article::classOf(articleId_) != article::kOrnamentClass)
        return true;

    const auto* ornament = findTemplate<VXGameArtcilesJewelry>(articleId_);
    // An ornament without a template has no known level to reach, so the comparison with the worn
    // one decides alone.
    return isBetterOrnament() && (!ornament || ownRole().getAttr(attr::kLevel) >= ornament->getNeedPlayerLv());
}

// The number of attributes counts first, then the rating.
bool getWeaponAction::isBetterOrnament() const
{
    const int slot = article::subClassOf(articleId_);
    // An item whose subclass is not an ornament slot cannot be compared with a worn one and is not
    // offered.
    if (slot < VXGamePlayerEquip::kFirstOrnamentSlot || slot >= VXGamePlayerEquip::kSlotCount)
        return false;
    const int wornSeqId = roleData<VXGamePlayerEquip>().getEquip(slot);
    // An id of 0 or less means that the slot is empty, and then any positive rating is better.
    if (wornSeqId <= 0)
        return rating_ > 0;

    const auto* worn = ownedOrnament(wornSeqId);
    const int wornValues = worn ? worn->getFightSpanValueCount() : 0;
    // An ornament with 4 values and rating 100 beats a worn one with 3 values and rating 900. With
    // 3 values each, the ratings decide and 100 loses; equal ratings also give false. If the
    // offered ornament is not found, the rating given to create decides.
    if (const auto* offered = ownedOrnament(seqId_); offered && offered->getFightSpanValueCount() != wornValues)
        return offered->getFightSpanValueCount() > wornValues;
    return rating_ > (worn ? worn->getFightValue() : 0);
}

void getWeaponAction::buildFrame()
{
    setSize({150, 200});
    // No parent is given, so the popup gets its tag and place here but is attached later by the
    // caller of create. The size is set beforehand because the panel below is built from it.
    ui::add(nullptr, this, {.tag = kTag, .at = {engine::winSize().width - 80, 95}, .anchor = ui::kBottomRight});

    ui::framedPanel(this, {.size = size(), .stripHeight = 43, .at = ui::kCentered});
}

void getWeaponAction::buildItem(std::string_view name, std::string_view image)
{
    auto* slot = ui::sprite(this, "commFrame/bg_article.png", {.at = {75, 145}});
    ui::sprite(slot, fmt::format("equip/{}.png", image), {.at = ui::kCentered, .scale = 1.3f});
    // Hangs 5 below the slot's lower edge: with a slot 80 high at y 145, the title's top is at 145
    // - 40 - 5 = 100.
    const auto* title = ui::label(
        this, name,
        {.size = 18, .color = {104, 73, 27}, .at = {75, slot->y() - slot->height() / 2 - 5}, .anchor = ui::kTop});

    // Pets and ornaments show their rating, all other classes the number of pieces.
    const int kind = article::classOf(articleId_);
    const bool rated = kind == article::kPetClass || kind == article::kOrnamentClass;
    auto* detail = ui::label(
        this, rated ? fmt::format(" {}:{}", text(kRating), rating_) : fmt::format(" {}{}", text(kCount), count_),
        {.size = 18, .color = {64, 27, 0}, .anchor = ui::kTop});
    // Placed after its creation, because the distance from the title depends on the label's own
    // height.
    detail->setPosition({75, title->y() - detail->height() - (rated ? 3 : 5)});
}

void getWeaponAction::buildButtons()
{
    auto* use = ui::controlButton(this, {.skin = ui::kBtn3,
                                         .size = {95, 35},
                                         .caption = text(kUse),
                                         .fontSize = 20,
                                         .color = {93, 61, 9},
                                         .at = {75, 8},
                                         .anchor = ui::kBottom,
                                         .priority = kButtonPriority,
                                         .sound = ui::Sound::Click,
                                         .onTap = [this] { onClickUse(); }});
    ui::controlButton(this, {.skin = ui::kCloseBtn,
                             .size = {50, 50},
                             .at = {145, 195},
                             .scale = 0.8f,
                             .priority = kButtonPriority,
                             .sound = ui::Sound::Click,
                             .onTap = [this] { onClickClose(); }});
    // Kept for onEnter, which points the guide at it.
    useButton_ = use;
}

void getWeaponAction::onEnter()
{
    Sprite::onEnter();
    const engine::Ref<DialogGuideLayer> guide = GameComm::getGuideLayer();
    if (!guide)
        return;
    // Read once, before onNextGuide can change it. A mount offered at the mount step therefore
    // moves the guide on and still passes the second test, so the guide points at the use button.
    // Another item at that step is pointed at without moving on.
    const int guideId = guide->getCurGuideId();
    if (guideId == kMountGuide && article::classOf(articleId_) == kMountClass)
        guide->onNextGuide(true);
    if (guideId == kMountGuide || guideId == kPetGuide)
        guide->showTarget(useButton_);
}

// The next offer waits for the change of the bag that this brings about.
void getWeaponAction::onClickUse()
{
    // An ornament is worn from its cell, while anything else is used up in the whole offered
    // count.
    if (article::classOf(articleId_) == article::kOrnamentClass)
        roleData<VXGamePlayerEquip>().wearEquip(cellIndex_);
    else
        roleData<VXGamePlayerBag>().useArticles(cellIndex_, count_);
    playNextTip();
    removeFromParent();
}

void getWeaponAction::onClickClose()
{
    // The removal may release the popup, so no field may be read after it. playNextTip needs none.
    removeFromParent();
    playNextTip();
}

FinishAchieveAction* FinishAchieveAction::create(int achieveId)
{
    const auto& achieves = roleData<VXGamePlayerAchieve>();
    const auto* achieve = achieves.getAchieveItem(achieveId);
    if (!achieve)
        return nullptr;
    // May be null, as not every achievement has to bring a title; the layout below allows for both
    // cases.
    const auto* title = achieves.getTitleItem(achieve->getTitleId());

    auto* popup = engine::make<FinishAchieveAction>();
    popup->setPicture("achieve/pop.png");
    popup->setTag(kTag);
    const auto [width, height] = popup->size();
    // The green name and points, and the orange title, read over a dark shadow on the paper.
    ui::label(popup, achieve->getAchieveName(),
              {.size = 20, .color = kAchieveGreen, .shadow = true, .at = {width / 2 + 5, height - 15}});
    // With a title the description moves up from 45 to 60, which leaves room for the title's line
    // at 27.
    ui::label(popup, achieve->getAchieveDesc(),
              {.size = 20, .color = engine::kBlack, .at = {30, title ? 60 : 45}, .anchor = ui::kLeft});
    ui::label(popup, fmt::format("+{}", achieve->getAchieveValue()),
              {.size = 18, .color = kAchieveGreen, .shadow = true, .at = {width - 45, 15}});
    if (title)
        addTitle(*popup, *title);
    return popup;
}

void FinishAchieveAction::onEnter()
{
    // Paired with the stop in onExit, so the notice gives up its touches however it leaves the
    // stage.
    listenForTouches(kAchievePriority, true);
    Sprite::onEnter();
}

void FinishAchieveAction::onExit()
{
    stopListeningForTouches();
    Sprite::onExit();
}

// The place of the touch does not matter. Returning true claims it, and nothing of the popup is
// used after the removal.
bool FinishAchieveAction::ccTouchBegan(const engine::Touch&)
{
    removeFromParent();
    playNextTip();
    return true;
}
