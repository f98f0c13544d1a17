/*
 * Fills a modal with one of two contents, depending on whose farm is shown: a tray of plantable
 * seeds or a keeper's notice. init first settles the land type and index, which a tap on a seed
 * later sends to the farm manager. If init fails, create gives null and nothing opens.
 */
#include "Scene/farm/CCFarmKeeper.h"

#include "ControlExt/items/Rewards.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Prompts.h"
#include "Scene/farm/CCFarm.h"
#include "Scene/farm/CCFarmItem.h"
#include "Scene/map/CCMyMap.h"
#include "Scene/map/NpcDialogs.h"
#include "logic/farm/VXGameFarmConfMgr.h"
#include "logic/farm/VXGameFarmMgr.h"
#include "logic/map/VXGameMapMgr.h"
#include "logic/map/VXGameNpcMgr.h"

#include <fmt/format.h>

using engine::Vec2;

namespace {

constexpr TextId kTapToGoOn{58};
constexpr TextId kNoSeeds{1225};
constexpr TextId kFishKeeperSays{1255};
constexpr TextId kAnimalKeeperSays{1256};

constexpr float kSeedStep = 76;
constexpr float kNoticeScale = 1.55f;
constexpr float kNoticeTextLeft = 310;

// An NPC that keeps no land gives no value, which makes init fail. The id kNoNpc stands for a
// plot.
std::optional<farm::LandType> landTypeOf(int npcId)
{
    switch (npcId) {
    case farm::kAnimalKeeperNpc:
        return farm::kPen;
    case farm::kFishKeeperNpc:
        return farm::kPond;
    case CCFarmKeeper::kNoNpc:
        return farm::kPlot;
    default:
        return std::nullopt;
    }
}

std::string headOf(const VXGameNpcItem& npc)
{
    return npc.type == VXGameNpcItem::kPerson ? fmt::format("npc/npc_{}/head.png", npc.file)
                                              : fmt::format("monster/monster_{}/head.png", npc.file);
}

} // namespace

CCFarmKeeper::CCFarmKeeper(int level) : Modal(ui::Priority{ui::levelPriority(level) - 2}) {}

CCFarmKeeper* CCFarmKeeper::create(int level, int npcId, const CCFarmItem* plot)
{
    auto* keeper = engine::make<CCFarmKeeper>(level);
    return keeper->init(npcId, plot) ? keeper : nullptr;
}

CCFarmKeeper* CCFarmKeeper::open(ui::Parent host, int npcId, const CCFarmItem* plot)
{
    if (npcId == kNoNpc)
        return ui::add(host, create(1, kNoNpc, plot));
    return ui::add(host, create(2, npcId, plot), npcDialogSlot());
}

bool CCFarmKeeper::init(int npcId, const CCFarmItem* plot)
{
    const auto landType = landTypeOf(npcId);
    if (!landType)
        return false;
    landType_ = *landType;
    // Without a plot the index stays -1 and is sent like that when a seed is chosen.
    if (plot)
        landIndex_ = plot->landIndex();

    // Tested before the bag, so a visitor gets the notice even without a seed of their own.
    if (VXGameFarmMgr::getInstance()->getisOther()) {
        initNpc(npcId);
        return true;
    }

    const auto seeds = VXGameFarmConfMgr::getInstance()->getBagSeedItemByLandType(landType_);
    if (seeds.empty()) {
        ui::tip(kNoSeeds);
        return false;
    }
    // The tray opens 77 above the plot, or 186 above the keeper's spot on the map.
    initRaiseThree(seeds, plot ? plot->position() + Vec2{0, 77}
                               : VXGameMapMgr::getInstance()->getNpcPoint(farm::kMapId, npcId) + Vec2{0, 186});
    return true;
}

void CCFarmKeeper::initRaiseThree(const std::vector<VXGameArticlesItem>& seeds, Vec2 mapPoint)
{
    // The point is in map coordinates, and adding the map layer's position turns it into one on
    // this layer. Three seeds make the tray 34 + 3 * 76 = 262 wide with icons at 55, 131 and 207,
    // which leaves 55 on both sides.
    auto* tray = ui::panel(this, "farm/articleBg.png",
                           {.size = {34 + kSeedStep * static_cast<float>(seeds.size()), 101},
                            .at = mapPoint + CCMyMap::shareMyMap()->getMapLayerPosition()});
    // Kept for ccTouchEnded, which compares it with the touch in this layer's own coordinates.
    content_ = tray->box();

    auto* menu = ui::menu(tray, {.size = tray->size()});
    float x = 55;
    for (const auto& seed : seeds) {
        ui::reward(
            menu, {seed.id, 0},
            {.showOne = true, .highlight = true, .at = {x, 50}, .sound = ui::Sound::Click, .onTap = [this](int seedId) {
                 clickRaiseThree(seedId);
             }});
        x += kSeedStep;
    }
}

void CCFarmKeeper::clickRaiseThree(int seedId)
{
    // Asked for before the seed is sent, so that the newly planted figure becomes the selection
    // when the farm's next state comes.
    if (auto* farm = CCFarmItem::getFarmLayer())
        farm->selectAfterRefresh();
    VXGameFarmMgr::getInstance()->putSeed(landType_, seedId, landIndex_);
    close();
}

void CCFarmKeeper::initNpc(int npcId)
{
    auto* frame = ui::node(this, {.size = ui::pictureSize("task/bg0.png") * kNoticeScale, .at = ui::kCentered});
    ui::sprite(frame, "task/bg0.png", {.at = ui::kCentered, .scale = kNoticeScale});

    // For an id that the manager does not know, the frame shows without head and name.
    if (const auto* npc = VXGameNpcMgr::getInstance()->findNpcItemById(npcId)) {
        auto* head = ui::sprite(frame, headOf(*npc), {.scale = kNoticeScale});
        // The width is that of the unscaled picture, so it is multiplied here: a head 100 wide has
        // its middle at 100 * 1.55 / 2 + 31 = 108.5 and its left edge at 31. The height is not
        // multiplied, so the enlarged head stands out above the frame.
        head->setPosition({head->width() * kNoticeScale / 2 + 31, frame->height() - head->height() / 2});
        ui::label(frame, npc->name,
                  {.size = 26, .color = {28, 161, 1}, .at = {kNoticeTextLeft, 336.35f}, .anchor = ui::kLeft});
    }
    initDialogOtherFarm(*frame);
}

void CCFarmKeeper::initDialogOtherFarm(Node& frame) const
{
    // A plot has no keeper to speak, so only the hint below is shown.
    if (landType_ != farm::kPlot) {
        ui::richText(
            frame, text(landType_ == farm::kPen ? kAnimalKeeperSays : kFishKeeperSays),
            {.color = {93, 61, 9}, .box = {534.75f, 0}, .at = {kNoticeTextLeft, 305.35f}, .anchor = ui::kTopLeft});
    }
    ui::label(frame, text(kTapToGoOn),
              {.color = {148, 128, 94}, .at = {frame.width() / 2, 77.5f}, .anchor = ui::kBottom});
}

void CCFarmKeeper::ccTouchEnded(const engine::Touch& touch)
{
    // With no stored box, a touch closes the notice wherever it ends. With the tray open, a touch
    // between two seeds changes nothing.
    if (!content_ || !content_->contains(toLocal(touch.location)))
        close();
}
