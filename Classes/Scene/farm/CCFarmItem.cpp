/*
 * Draws one land from the farm manager's current data and turns taps into requests to it. init may
 * run again at any time: it replaces the icon node with its menu and button, while the body stays
 * unless the land has no article. A tap reaches clickItem, which either goes on to
 * clickCareAndPick or makes the figure the selection. The selection's name and growth bar hang on
 * the icon, its buff effects on the figure itself. A harvested fish or animal is removed later, by
 * the timer of its particle.
 */
#include "Scene/farm/CCFarmItem.h"

#include "ControlExt/CCLableWithStroke.h"
#include "ControlExt/CCTimeCountDown.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Prompts.h"
#include "Scene/farm/CCFarm.h"
#include "Scene/map/CCMyMap.h"
#include "engine/Actions.h"
#include "engine/Files.h"
#include "engine/ProgressBar.h"
#include "gamebase/gm_articles/GameArticlesMgr.h"
#include "gamebase/loading/VXGameParticleManager.h"
#include "logic/farm/VXGameFarmMgr.h"
#include "logic/items/ArticleKinds.h"
#include "particles/ParticleEffect.h"

#include <fmt/format.h>

namespace act = engine::act;
using engine::Vec2;

namespace {

constexpr TextId kCaredFor{1261};

constexpr int kInfoTag = 5;
constexpr int kBuffsTag = 7;
constexpr int kOnceParticleTag = 9;
constexpr int kSparkleTag = 10;
constexpr int kTopZ = 999;
constexpr Vec2 kOverhead{0, 77};

constexpr int kRaisedBuff = 2;
constexpr int kOneShotBuff = 4;
constexpr char kOnceParticleTimer[] = "onceParticle";
constexpr float kOnceParticleSeconds = 5;

VXGameFarmMgr& shownFarm()
{
    return *VXGameFarmMgr::getInstance();
}

// Hands out a copy, so the flag set here does not touch the manager's pattern. Null if the manager
// has no particle of that name.
engine::ParticleEffect* makeParticle(const std::string& name, bool removeWhenFinished)
{
    const auto* pattern = VXGameParticleManager::getInstance()->getParticle(name);
    auto* effect = pattern ? pattern->copy() : nullptr;
    if (effect)
        effect->setRemovesWhenFinished(removeWhenFinished);
    return effect;
}

// Empty where the player can do nothing.
std::string_view buttonPicture(const VXGameFarmItemInfo& land)
{
    if (shownFarm().getisOther())
        return land.stage == farm::kRipe && land.canSteal ? "farm/steal.png" : "";
    if (land.stage == farm::kNeedsCare)
        return "farm/care.png";
    return land.stage == farm::kRipe ? "farm/kezhai.png" : "";
}

// A seed's name ends in the word for "seed", which is six bytes long.
std::string cropName(const std::string& seedName)
{
    // Both lengths are in bytes. A name of 21 bytes keeps 15; one of 60 would keep 54 and is cut
    // to 39.
    constexpr std::size_t kSuffixLength = 6;
    constexpr std::size_t kMaxLength = 39;
    if (seedName.size() <= kSuffixLength)
        return "";
    return seedName.substr(0, std::min(seedName.size() - kSuffixLength, kMaxLength));
}

// Takes the first place where the key occurs. In "width": 120 the search finds width, the gap
// skips the three characters after it, and the number read is 120. The min keeps substr from
// throwing when the key stands at the very end.
std::optional<int> numberAfter(std::string_view json, std::string_view key)
{
    constexpr std::size_t kGap = 3; // the closing quote, the colon and a space
    const auto start = json.find(key);
    if (start == json.npos)
        return std::nullopt;
    return leadingInt(json.substr(std::min(start + key.size() + kGap, json.size())));
}

} // namespace

CCFarmItem::CCFarmItem(int priority, const VXGameFarmItemInfo& land)
    : priority_(priority), landType_(land.landType), landIndex_(land.index)
{
}

const VXGameFarmItemInfo* CCFarmItem::getItemInfo() const
{
    return shownFarm().getFarmLandInfoByTypeIndex(landType_, landIndex_);
}

CCFarm* CCFarmItem::getFarmLayer()
{
    // Null when the map has no farm layer or the layer is of another type, so callers check before
    // use.
    return dynamic_cast<CCFarm*>(CCMyMap::shareMyMap()->getFarmLayer());
}

const VXGameArticlesFarmSeed* CCFarmItem::seed() const
{
    const auto* land = getItemInfo();
    return land ? findTemplate<VXGameArticlesFarmSeed>(land->seedId) : nullptr;
}

CCFarmItem::ModelSize CCFarmItem::readModelSize(std::string_view jsonName)
{
    // A file that can't be read counts as empty text, which leaves both sides without a value.
    const auto json = engine::files::read(jsonName).value_or("");
    return {numberAfter(json, "width"), numberAfter(json, "height")};
}

bool CCFarmItem::init()
{
    // The button, the sparkle and the selection's name and bar go with the old icon, so
    // createSelect has to run again for a selected figure.
    removeChild(icon_);
    icon_ = ui::node(this, {.z = 2});
    menu_ = ui::menu(icon_, {.z = 1, .priority = priority_});
    // initCareAndPick only ever sets this to true, so it has to be reset first.
    hasButton_ = false;

    const auto* land = getItemInfo();
    if (land)
        initCareAndPick(*land);
    return land != nullptr;
}

bool CCFarmItem::initCreature()
{
    // The qualified call runs the base version; a virtual one would come back here through the
    // override. Its success also means that the land exists, which the dereferences rely on.
    if (!CCFarmItem::init() || !getItemInfo()->isHasArticle()) {
        noArticle();
        return false;
    }
    // A young article may have been planted while the harvest particle still played. Its timer
    // would then remove the new figure.
    if (getItemInfo()->stage == farm::kYoung)
        removeOnceParticle();
    return true;
}

void CCFarmItem::noArticle()
{
    removeChild(icon_);
    removeChildByTag(kBodyTag);
}

// The area belongs to the menu that init creates, so it has to be added again after each init.
engine::MenuItem* CCFarmItem::addTouchArea(engine::Size size, std::optional<int> tag)
{
    return ui::button(menu_, {.size = size, .tag = tag, .sound = ui::Sound::None, .onTap = [this] { clickItem(); }});
}

void CCFarmItem::initCareAndPick(const VXGameFarmItemInfo& land)
{
    if (land.stage == farm::kRipe)
        icon_->addChild(makeParticle("jy_cs", true), kTopZ, kSparkleTag);

    const auto picture = buttonPicture(land);
    if (picture.empty())
        return;
    auto* button = ui::button(icon_, {.skin = {picture},
                                      .at = kOverhead,
                                      .z = kTopZ,
                                      .priority = priority_ - 1,
                                      .sound = ui::Sound::None,
                                      .onTap = [this] { clickItem(); }});
    // Floats 10 up and back down in a loop of three seconds.
    button->runAction(act::repeatForever(act::sequence({act::moveBy(1.5f, {0, 10}), act::moveBy(1.5f, {0, -10})})));
    hasButton_ = true;
}

void CCFarmItem::setItemScale(float xSign)
{
    const auto* land = getItemInfo();
    if (!land || !body())
        return;
    // The sign mirrors the body without changing its size: a ripe animal with xSign -1 gets the
    // scale (-1.3, 1.3). A replaced body needs this call again.
    const float scale = land->stage == farm::kYoung ? 0.8f : land->stage == farm::kRipe ? 1.3f : 1;
    body()->setScale(scale * xSign, scale);
}

void CCFarmItem::removeSelf()
{
    // The array and the parent may hold the last references, so this keeps the figure alive until
    // the running call has returned.
    engine::keepForFrame(this);
    if (auto* farm = getFarmLayer())
        farm->removeFromArray(*this);
    removeFromParent();
}

void CCFarmItem::clickItem()
{
    auto* farm = getFarmLayer();
    if (!farm || !getItemInfo())
        return;

    runAction(act::sequence({act::scaleTo(0.2f, 1.1f), act::scaleTo(0.2f, 1)}));
    // With a floating button, a tap anywhere on the figure acts as a tap on the button; without
    // one it selects.
    if (hasButton_)
        clickCareAndPick();
    else
        farm->changeSelectItem(this);
}

void CCFarmItem::clickCareAndPick()
{
    const auto* land = getItemInfo();
    if (!land || (land->stage != farm::kNeedsCare && land->stage != farm::kRipe))
        return;
    // Set before the request goes out, so it is in place whenever the new state arrives.
    if (auto* farm = getFarmLayer())
        farm->selectAfterRefresh();

    // On a visited farm the operation is a theft. clickItem comes here only if there is a button,
    // which init shows there just for a ripe land that can be stolen from.
    auto operation = farm::kSteal;
    if (!shownFarm().getisOther())
        operation = land->stage == farm::kRipe ? farm::kHarvest : farm::kCare;

    if (operation == farm::kCare) {
        ui::tip(kCaredFor);
        createOnceParticle("jy_zg");
    } else if (operation == farm::kHarvest) {
        icon_->removeChildByTag(kSparkleTag);
        createOnceParticle("jy_zq");
        // Only marks the figure; the particle's timer removes it. A plot stays, since its land is
        // shown even when empty.
        removeAfterParticle_ = landType_ != farm::kPlot;
    }
    shownFarm().onReq_opt_seed(operation, landType_, land->seedId, landIndex_, false);
}

void CCFarmItem::createSelect()
{
    initIcon();
    changeBuff();
}

void CCFarmItem::hideIconDebuff()
{
    icon_->removeChildByTag(kInfoTag);
    removeChildByTag(kBuffsTag);
}

void CCFarmItem::initIcon()
{
    // A seed is found only through an existing land, so the later uses of getItemInfo and seed
    // need no check of their own.
    if (!seed())
        return;
    auto* info = ui::node(icon_, {.tag = kInfoTag, .z = kTopZ});
    auto* name =
        ui::add(info, CCLableWithStroke::create(cropName(seed()->getName()), 22, {255, 222, 42}), {.at = kOverhead});
    if (!shownFarm().getisOther() && getItemInfo()->secondsLeft > 0)
        addGrowthBar(*info, kOverhead + Vec2{0, name->height() / 2 + 8}, *getItemInfo());
}

void CCFarmItem::addGrowthBar(Node& info, Vec2 at, const VXGameFarmItemInfo& land) const
{
    const auto left = static_cast<float>(land.secondsLeft);
    // The farm's debuff time lengthens the stage. With 30 seconds left of 120, the bar starts at
    // (120 - 30) * 100 / 120 = 75 and runs to 100 in those 30 seconds. More time left than the
    // total gives 0 and not a negative share.
    const float total =
        static_cast<float>(seed()->getTimeByStage(land.stage)) + static_cast<float>(shownFarm().getDebuffTime());
    const float grown = total > 0 ? std::max((total - left) * 100 / total, 0.f) : 0;

    auto* groove = ui::sprite(info, "farm/jindutiao_bg.png", {.at = at});
    if (auto* bar = ui::add(groove, engine::ProgressBar::create("farm/jindutiao.png", grown), {.at = ui::kCentered})) {
        // Half a turn makes the bar fill from the other end.
        bar->setRotation(180);
        bar->runAction(act::repeatForever(act::progressFromTo(left, grown, 100)));
    }
    ui::add(info, CCTimeCountDown::create(land.secondsLeft, 0, 1, CCTimeCountDown::kClock, 22, engine::kWhite),
            {.at = at + Vec2{0, 20}, .anchor = ui::kMiddle});
}

void CCFarmItem::changeBuff()
{
    Node* effects = childByTag(kBuffsTag);
    if (!effects)
        effects = ui::node(this, {.tag = kBuffsTag, .z = kTopZ});

    // A copy, since a one-shot buff leaves the list.
    const auto buffs = shownFarm().buffs();
    for (const auto& buff : buffs) {
        const auto name = fmt::format("farmDebuff_{}", buff.buffId);
        // Played once and taken off the farm's list at once, so that the next call does not play
        // it again.
        if (buff.buffId == kOneShotBuff) {
            createOnceParticle(name);
            shownFarm().removeOnceBuff(buff);
        } else if (buff.secondsLeft < 1) {
            // Effects carry the buff's id as their tag. An ended buff is found by it, and one that
            // already shows is not added twice.
            effects->removeChildByTag(buff.buffId);
        } else if (!effects->childByTag(buff.buffId)) {
            ui::add(effects, makeParticle(name, true),
                    {.tag = buff.buffId, .at = {0, buff.buffId == kRaisedBuff ? 50 : 0}});
        }
    }
    // An empty node is dropped; the next call makes a new one.
    if (effects->childCount() == 0)
        effects->removeFromParent();
}

void CCFarmItem::createOnceParticle(const std::string& name)
{
    // One particle at a time: a new one replaces the last. It does not remove itself when
    // finished, as the timer below does that.
    removeChildByTag(kOnceParticleTag);
    addChild(makeParticle(name, false), kTopZ, kOnceParticleTag);
    timers().after(kOnceParticleTimer, kOnceParticleSeconds, [this] {
        removeChildByTag(kOnceParticleTag);
        if (removeAfterParticle_)
            removeSelf();
    });
}

// The land has been planted anew, so the figure stays.
void CCFarmItem::removeOnceParticle()
{
    removeChildByTag(kOnceParticleTag);
    timers().cancel(kOnceParticleTimer);
    removeAfterParticle_ = false;
}
