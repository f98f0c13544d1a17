/*
 * Shows the worn marriage ring beside its next level and sends the upgrade request. The window's
 * frame and close button are built once, while everything that depends on the ring lives under
 * content_ and is cleared and redrawn whenever the marriage or equipment data notifies. Drawing
 * also settles enough_, which decides whether a tap on the upgrade button sends the request or
 * shows a tip. When the ring can no longer be compared with a next level, creation yields null and
 * an open window closes itself.
 */
#include "dialogs/marriage/DialogUpRing.h"

#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Lists.h"
#include "ControlExt/ui/Prompts.h"
#include "dialogs/marriage/DialogMarry.h"
#include "engine/Director.h"
#include "gamebase/GameComm.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/Saturated.h"
#include "gamebase/Text.h"
#include "gamebase/VXGamePlayer.h"
#include "gamebase/gm_articles/GamePlayerArticlesList.h"
#include "gamebase/gm_articles/GamePlayerBag.h"
#include "logic/items/VXGameArtcilesJewelry.h"
#include "logic/items/VXGameMakeArticlesMgr.h"
#include "logic/items/VXGameOrnamentSmelitMgr.h"
#include "logic/items/VXGamePlayerEquip.h"
#include "logic/marriage/VXGamePlayerMarriage.h"
#include "proto/msg_marry.pb.h"

#include <fmt/format.h>

#include <cstdint>
#include <limits>

using engine::Node;
using engine::Size;
using engine::Vec2;

namespace {

constexpr TextId kNotEnough{23, TextTable::Game};
constexpr TextId kAttributeNames{70};
constexpr TextId kLevelNames{718};
constexpr TextId kLevelSuffix{742};
constexpr TextId kNextAdds{628};

constexpr Size kFrame{789, 499};
constexpr int kOverMatchmakerZ = 10;
// The attribute at this index is left out of both the lists and the search for a newly gained one.
constexpr int kHiddenAttribute = 4;
constexpr engine::Color kYellow{255, 246, 0};
constexpr engine::Color kValue{255, 254, 227};
constexpr engine::Color kAdded{255, 0, 246};

// One side of the comparison: the marriage row gives the picture and the material, the smelting
// row the name and the attributes. Both are borrowed pointers and may be null until initAllItem
// has checked them.
struct Level {
    const VXGamePlayerObjMarryRingConf* ring;
    const VXGameOrnamentSmelitItem* smelting;
};

// Growth counts in ten-thousandths on top of the base: a base of 200 with a growth of 1500 gives
// 200 * 11500 / 10000 = 230. The growth is widened to 64 bits first, so that adding 10000 can't
// overflow an int.
int shownValue(const VXGameFightAttrSpan& span, const VXGameFightAttrSpan& growth, int index)
{
    return saturatedWhole(static_cast<float>(span.getFightAttr(index)) *
                          static_cast<float>(std::int64_t{growth.getFightAttr(index)} + 10000) / 10000.0f);
}

// Three article ids stand for balances kept as role attributes and never reach the bag lookup. Any
// other id is searched for in the bag, where a sequence id of 0 or less counts as not owned and
// gives 0.
int ownedAmount(int articleId)
{
    switch (articleId) {
    case 10010001:
        return ownRole().getAttr(attr::kCoin);
    case 10020001:
        return ownRole().getAttr(attr::kGoldSys);
    case 10030001:
        return ownRole().getAttr(attr::kGoldUser);
    default:
        break;
    }
    const auto& bag = roleData<GamePlayerBag>();
    const int seqId = bag.findSeqIdByArcticles(articleId);
    return seqId > 0 ? bag.getArticlesCount(seqId) : 0;
}

} // namespace

DialogUpRing* DialogUpRing::create()
{
    auto* dialog = engine::make<DialogUpRing>();
    return dialog->initItem() ? dialog : nullptr;
}

// A null host still gives back the dialog, attached to nothing; a null result means there was
// nothing to upgrade.
DialogUpRing* DialogUpRing::open(engine::Node* host)
{
    auto* dialog = create();
    if (dialog && host)
        host->addChild(dialog, kOverMatchmakerZ);
    return dialog;
}

// False when there is nothing to upgrade: no ring, no next level, or a row missing for either level.
bool DialogUpRing::initItem()
{
    auto* frame = ui::panel(this, "commFrame/bg.png",
                            {.size = kFrame, .insets = {220, 65, 150, 30}, .at = ui::kCentered, .anchor = ui::kMiddle});
    ui::sprite(frame, "comm/lv.png", {.at = {kFrame.width / 2, kFrame.height + 3}, .anchor = ui::kTop});
    auto* closeMenu =
        ui::menu(frame, {.size = Size{56, 56}, .at = {kFrame.width - 28, kFrame.height - 28}, .priority = -131});
    ui::button(
        closeMenu,
        {.skin = ui::kCloseBtn, .at = {28, 28}, .anchor = ui::kMiddle, .sound = ui::Sound::Click, .onTap = [this] {
             close();
         }});
    // This node must exist before the observers are registered and the first draw runs, because
    // each redraw begins by emptying it.
    content_ = ui::node(frame, {.size = kFrame, .tag = kContentTag});

    // Both sources lead to the same redraw: the marriage data supplies the ring rows, and the
    // equipment decides which ring is worn.
    registrations() += roleData<VXGamePlayerMarriage>().setUpMarryObserver(MakeDelegate(this, [this] { rebuild(); }));
    registrations() += roleData<VXGamePlayerEquip>().regObserver(MakeDelegate(this, [this] { rebuild(); }));
    return initAllItem();
}

// A failed redraw has already emptied the content, so the window closes instead of staying blank.
// This happens, for example, when the ring is taken off or has just reached its last level.
void DialogUpRing::rebuild()
{
    if (!initAllItem())
        close();
}

// Gathers and checks everything before drawing. Clearing enough_ at the start means that an early
// return can't leave the answer of an earlier draw behind.
bool DialogUpRing::initAllItem()
{
    content_->removeAllChildren();
    enough_ = false;

    const int seqId = roleData<VXGamePlayerEquip>().getEquip(VXGamePlayerEquip::kRingSlot);
    const auto* item = roleData<GamePlayerArticlesList>().findMyArticles(seqId);
    // The worn item must be exactly the marriage ring article and must also carry marriage jewelry
    // data; an empty slot, another ring or data of another type all end as null.
    const auto* ring = item && item->articlesId == DialogMarry::kMarriageRing
                           ? item->dataAs<VXGamePlayerArticlesMarryJewelryData>()
                           : nullptr;
    if (!ring)
        return false;
    auto& marriage = roleData<VXGamePlayerMarriage>();
    // The level is raised by one below, and doing that to the largest int would overflow, hence
    // the check before it.
    const int level = ring->getUpLv();
    // A level from the server may have no next one at all.
    if (level == std::numeric_limits<int>::max())
        return false;
    const auto* smelting = VXGameOrnamentSmelitMgr::getInstance();
    const int article = ring->articlesId;
    // Index 0 is the current level and index 1 the next, so a ring at level 3 compares rows 3 and
    // 4. The drawing loop uses the same index as its side, left then right.
    const Level levels[] = {
        {marriage.getRingConfByLv(level), smelting->getItem(article, ring->getSmelitClass(), level)},
        {marriage.getRingConfByLv(level + 1), smelting->getItem(article, ring->getSmelitClass(), level + 1)},
    };
    // Without a row for either level there is nothing to compare, as at the last level.
    if (!levels[0].ring || !levels[1].ring || !levels[0].smelting || !levels[1].smelting)
        return false;
    // Taken once from the ring's present state and applied to both sides, so any difference
    // between the columns comes from the smelting rows alone.
    const VXGameFightAttrSpan growth =
        VXGameMakeArticlesMgr::getInstance()->getStrongGrowthPercent(article, ring->getLv(), ring->getSmelitClass());

    const float width = content_->width();
    auto* panel = ui::sprite(content_, "comm/need.png", {.at = {width / 2, 35}, .anchor = ui::kBottom});
    const Size panelSize = panel->size();
    const float panelLeft = width / 2 - panelSize.width / 2;
    const float panelRight = width / 2 + panelSize.width / 2;
    const float panelTop = 35 + panelSize.height;
    auto* arrow = ui::sprite(content_, "commFrame/arr0.png", {.at = {width / 2, panelTop + 25}, .anchor = ui::kBottom});
    // The two columns touch the middle panel and leave 30 free at each outer edge. In the 789-wide
    // window a panel 289 wide gives columns of (789 - 289 - 60) / 2 = 220, spanning 30 to 250 and
    // 539 to 759.
    const float column = (width - panelSize.width - 60) / 2;
    const float arrowMiddle = arrow->y() + arrow->height() / 2;

    // Finds the first attribute that shows 0 now and more than 0 at the next level. With values
    // 50, 0, 0 now and 60, 0, 15 next, the result is 2. It stays -1 when existing attributes
    // merely grow, and then no line is highlighted or announced.
    int added = -1;
    for (int index = 0; index < VXGameFightAttrSpan::kAttrCount && added < 0; ++index) {
        if (index != kHiddenAttribute && shownValue(levels[1].smelting->span, growth, index) > 0 &&
            shownValue(levels[0].smelting->span, growth, index) == 0)
            added = index;
    }

    for (int side = 0; side < 2; ++side) {
        const Level& shown = levels[side];
        const float centreX = side == 0 ? panelLeft - column / 2 : panelRight + column / 2;
        auto* frame =
            ui::sprite(content_, "commFrame/bg_article.png", {.at = {centreX, arrowMiddle}, .anchor = ui::kMiddle});
        ui::sprite(frame, fmt::format("equip/{}.png", shown.ring->getPictureName()),
                   {.at = ui::kCentered, .anchor = ui::kMiddle, .scale = 1.3f});
        const float frameBottom = frame->y() - frame->height() / 2;
        // The edge of the picture frame facing away from the middle panel; the level text is
        // anchored there and grows towards the window's rim.
        const float outside = side == 0 ? frame->x() - frame->width() / 2 - 10 : frame->x() + frame->width() / 2 + 10;
        // Shrunk to the room between the frame and the window's rim; the yellow carries a dark shadow over the
        // window's light body.
        constexpr float kRim = 24;
        ui::fitWidth(ui::label(content_, fmt::format("{}{}", text(kLevelNames + (level + side)), text(kLevelSuffix)),
                               {.size = 26,
                                .color = kYellow,
                                .shadow = true,
                                .at = {outside, frameBottom + 3},
                                .anchor = side == 0 ? ui::kBottomRight : ui::kBottomLeft}),
                     side == 0 ? outside - kRim : content_->width() - outside - kRim);

        auto* box = ui::panel(content_, "commFrame/bg_black.png",
                              {.size = {column, panelSize.height},
                               .insets = {10, 10, 409, 100},
                               .at = {centreX, 35},
                               .anchor = ui::kBottom});
        auto* name =
            ui::label(box, shown.smelting->name,
                      {.size = 26, .color = kYellow, .at = {column / 2, box->height() - 12}, .anchor = ui::kTop});
        std::vector<int> attributes;
        for (int index = 0; index < VXGameFightAttrSpan::kAttrCount; ++index) {
            if (index != kHiddenAttribute && shownValue(shown.smelting->span, growth, index) > 0)
                attributes.push_back(index);
        }
        const Size view{column, std::max(0.0f, box->height() - 12 - name->height() - 10)};
        // The list is at least as tall as its view, so a few lines start at the top instead of
        // sinking to the bottom. Eight attributes need 8 * 25 = 200; in a view of 150 the list is
        // 200 high and scrolls.
        auto* lines = ui::node(nullptr, {.size = Size{column, std::max(view.height, 25.0f * attributes.size())}});
        for (int line = 0; line < std::ssize(attributes); ++line) {
            const int index = attributes[line];
            const float y = lines->height() - 12.5f - 25.0f * line;
            ui::label(lines, text(kAttributeNames + index),
                      {.size = 20, .color = kYellow, .at = {column / 2, y}, .anchor = ui::kRight});
            ui::label(lines, std::to_string(shownValue(shown.smelting->span, growth, index)),
                      {.size = 20,
                       .color = side == 1 && index == added ? kAdded : kValue,
                       .at = {column / 2 + 10, y},
                       .anchor = ui::kLeft});
        }
        ui::scroll(box, lines, {.size = view, .priority = -128});
    }

    const float boxWidth = ui::pictureSize("comm/pro0Bg.png").width;
    auto* gain = ui::colorLayer(
        panel, {92, 71, 44, 255},
        {.size = Size{boxWidth, 80}, .at = {(panelSize.width - boxWidth) / 2, panelSize.height - 112 - 80}});
    ui::label(gain, text(kNextAdds), {.color = {255, 0, 0}, .at = {3, 60}, .anchor = ui::kLeft});
    if (added >= 0) {
        const int value = shownValue(levels[1].smelting->span, growth, added);
        ui::lineUp(gain,
                   {ui::label(nullptr, fmt::format("+{}", text(kAttributeNames + added)), {.color = kYellow}),
                    ui::label(nullptr, std::to_string(value), {.color = kValue})},
                   {3, 20}, 10);
    }

    // The material is read from the next level's row, as the cost of reaching it. On the festival
    // day it is halved whatever the article, coins included, and an odd amount rounds down, so 5
    // becomes 2.
    const auto& material = levels[1].ring->getArticles();
    int needed = material.getArticlesCount();
    if (GameComm::isValentinesDay(false))
        needed /= 2;
    const int owned = ownedAmount(material.getArticlesId());
    enough_ = owned >= needed;
    auto* row = ui::panel(panel, "commFrame/input1.png",
                          {.size = {boxWidth, 50}, .at = {panelSize.width / 2, gain->y() - 25}, .anchor = ui::kMiddle});
    ui::lineUp(row,
               {ui::sprite(nullptr, "comm/blue.png", {.scale = 1.3f}),
                ui::label(nullptr, std::to_string(owned),
                          {.size = 18, .color = enough_ ? engine::Color{0, 255, 0} : engine::Color{255, 0, 0}})},
               {0, 25}, 8);
    // Relies on the owned count being the last child that lineUp added, so it must be fetched
    // before the needed amount joins the row. That amount goes just to its right, giving for
    // example 7/10 with the 7 in red.
    auto* ownedLabel = row->children().back().get();
    ui::label(row, fmt::format("/{}", needed),
              {.size = 18,
               .color = {255, 240, 0},
               .at = {ownedLabel->x() + ownedLabel->width() / 2 + 2, 25},
               .anchor = ui::kLeft});

    ui::button(panel, {.skin = ui::kBtn2,
                       .picture = "comm/txt.png",
                       .at = {panelSize.width / 2, 10},
                       .anchor = ui::kBottom,
                       .priority = -131,
                       .sound = ui::Sound::None,
                       .onTap = [this] { onUpgrade(); }});
    return true;
}

// Uses the answer from the last redraw and does not count the material again. The window stays
// open after the request, and the observers redraw it when the data changes.
void DialogUpRing::onUpgrade()
{
    ui::play(ui::Sound::Click);
    if (enough_)
        roleData<VXGamePlayerMarriage>().reqUpMarryRing(vx::OPT_SOME_UPGRADE_RING);
    else
        ui::tip(kNotEnough);
}
