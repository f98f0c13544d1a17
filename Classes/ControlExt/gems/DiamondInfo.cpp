/*
 * Shows one gem with its requirement and description, and turns taps on its buttons into equipment
 * requests. create() runs initItem(), which sets the popup's size before describe() and
 * addButtons() place their nodes from it. The hole index picks the mode: kFromList sets the gem
 * into the piece worn in slot_, another value is the socket it is taken out of. A tap whose checks
 * fail leaves the popup open; otherwise it closes once the request or the synthesis dialog has
 * been started.
 */
#include "ControlExt/gems/DiamondInfo.h"

#include "ControlExt/gems/Inlay.h"
#include "ControlExt/items/CCArticleWithCount.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Prompts.h"
#include "dialogs/forge/DialogSynthetic.h"
#include "gamebase/GameComm.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/gm_articles/GameArticlesMgr.h"
#include "logic/items/ArticleKinds.h"
#include "logic/items/VXGameArticlesEquip.h"
#include "logic/items/VXGameMakeArticlesMgr.h"
#include "logic/items/VXGamePlayerEquip.h"

using engine::Color;
using engine::Size;
using EquipData = VXGamePlayerArticlesEquipData;

namespace {

constexpr TextId kBagFull{269};
constexpr TextId kInlay{552};
constexpr TextId kTakeOut{553};
constexpr TextId kNoOpenSocket{554};
constexpr TextId kSynthesise{743};
constexpr TextId kNeeds{777};
constexpr TextId kStarLevel{928};

// Applies to the popup, the dividing line and the description box. Margins and font sizes are used
// as they stand.
constexpr float kZoom = 1.3f;
constexpr float kMargin = 13;
constexpr float kFontSize = 22;
constexpr Color kNameColor{33, 198, 226};
constexpr Color kRequirementColor{229, 210, 9};
constexpr Color kDescriptionColor{249, 227, 204};

} // namespace

DiamondInfo::DiamondInfo(int level, int gemId, int holeIndex, int slot)
    : Modal(ui::Level{level}), gemId_(gemId), holeIndex_(holeIndex), slot_(slot)
{
}

DiamondInfo* DiamondInfo::create(int level, int gemId, int holeIndex, int slot)
{
    auto* popup = engine::make<DiamondInfo>(level, gemId, holeIndex, slot);
    popup->initItem();
    return popup;
}

void DiamondInfo::initItem()
{
    // Comes to 377 by 234 points. It has to come first, since the steps below read width() and
    // height().
    setSize(Size{290, 180} * kZoom);
    ui::cover(*this, "commFrame/bg_info.png");
    // A gem that the catalogue lacks shows no icon and no texts of its own, but can still be taken out of its socket.
    describe(findTemplate<VXGameArticlesGem>(gemId_));
    addButtons();
}

void DiamondInfo::describe(const VXGameArticlesGem* gem)
{
    // The icon's frame places the texts beside and under it, whether or not it is drawn.
    const Size cellSize = ui::pictureSize(kArticleCell);
    // y runs upwards, so the frame hangs kMargin below the top edge: a cell 60 points high gets y
    // = 234 - 13 - 60 = 161.
    const engine::Rect box{engine::Vec2{19.5f, height() - kMargin - cellSize.height}, cellSize};
    if (gem) {
        auto* cell = ui::sprite(this, kArticleCell, {.at = box.origin(), .anchor = ui::kBottomLeft});
        ui::sprite(cell, articlePicture(*gem), {.at = ui::kCentered, .scale = kArticlePictureScale});
    }

    const engine::Vec2 beside{box.right() + kMargin, box.center().y};
    ui::label(
        this, gem ? gem->getName() : std::string{},
        {.size = kFontSize, .color = kNameColor, .at = {beside.x, beside.y + kMargin / 2}, .anchor = ui::kBottomLeft});
    // The level is a label of its own, set at this one's right edge, so that it can turn red while
    // the caption keeps its colour.
    const auto* requirement = ui::label(this, text(kNeeds) + text(kStarLevel) + ": ",
                                        {.size = kFontSize,
                                         .color = kRequirementColor,
                                         .at = {beside.x, beside.y - kMargin / 2},
                                         .anchor = ui::kTopLeft});
    if (gem) {
        const auto* piece = inlay::wornPiece(slot_);
        // With no piece worn there is nothing to fall short, so the number keeps its normal
        // colour. For an embedLevel of 5, a piece with 4 stars turns it red and one with 5 does
        // not.
        const bool met = !piece || piece->getUpgradeStarLevel() >= gem->embedLevel;
        ui::label(this, std::to_string(gem->embedLevel),
                  {.size = kFontSize,
                   .color = met ? kRequirementColor : engine::kRed,
                   .at = {requirement->box().right(), requirement->y()},
                   .anchor = ui::kTopLeft});
    }

    const float lineY = box.y - kMargin;
    ui::panel(this, "commFrame/line4.png", {.size = Size{280, 2} * kZoom, .at = {width() / 2, lineY}});
    if (gem) {
        ui::richText(this, gem->getDesc(),
                     {.size = kFontSize,
                      .color = kDescriptionColor,
                      .box = Size{270, 100} * kZoom,
                      .spacing = 2,
                      .at = {width() / 2, lineY - kMargin / 2},
                      .anchor = ui::kTop});
    }
}

void DiamondInfo::addButtons()
{
    auto* menu = ui::menu(this, {.size = size()});
    // `share` is the button's centre as a part of the popup's width: 0.25 of 377 puts it at 94.25.
    const auto addButton = [&](TextId caption, float share, engine::MenuCallback onTap) {
        return ui::button(menu, {.skin = ui::kBtn6,
                                 .caption = text(caption),
                                 .fontSize = 24,
                                 .color = engine::kBlack,
                                 .at = {share * width(), kMargin},
                                 .anchor = ui::kBottom,
                                 .sound = ui::Sound::Click,
                                 .onTap = std::move(onTap)});
    };

    const auto* rule = VXGameMakeArticlesMgr::getInstance()->getSynthesisRuleByMaretial(gemId_);
    // Synthesis is offered only if the bag holds enough for one round. With a need of 3, a count
    // of 2 leaves the main button alone in the middle; a count of 3 moves it to the left quarter
    // and adds the second button on the right.
    const bool combines = rule && inlay::bagCount(gemId_) >= rule->getNeedCount();
    mainButton_ =
        addButton(holeIndex_ == kFromList ? kInlay : kTakeOut, combines ? 0.25f : 0.5f, [this] { ClickBtn(); });
    if (combines)
        addButton(kSynthesise, 0.75f, [this] { ClickCombine(); });
}

void DiamondInfo::ClickBtn()
{
    if (holeIndex_ == kFromList)
        setIntoPiece();
    else
        takeOut();
}

// Takes the empty socket with the lowest index. The piece and the gem are looked up again here, so
// the tap is judged by what is worn now and not by what describe() saw.
void DiamondInfo::setIntoPiece()
{
    const auto* piece = inlay::wornPiece(slot_);
    if (!piece) {
        ui::tip(inlay::kChooseEquipment);
        return;
    }
    const auto* gem = findTemplate<VXGameArticlesGem>(gemId_);
    if (!gem || !inlay::checkStars(*piece, *gem))
        return;

    for (int socket = 0; socket < EquipData::kHoleCount; ++socket) {
        if (piece->getInlayStatus(socket) == EquipData::kEmpty) {
            // The return ends the search, so one tap asks for one socket even if several are
            // empty.
            inlay::request(slot_, socket, gemId_);
            close();
            return;
        }
    }
    // Reached when each socket is either filled or still closed.
    ui::tip(kNoOpenSocket);
}

void DiamondInfo::takeOut()
{
    // The gem goes back into the bag, so room for one unit of it is checked before the request.
    const articleItem gem[] = {{gemId_, 1}};
    if (!GameComm::hasEnoughCell(gem)) {
        ui::tip(kBagFull);
        return;
    }
    // The last argument is where inlay::request() passes the index of a bag cell. Taking out
    // starts from no such cell, hence -1.
    roleData<VXGamePlayerEquip>().operateEquip(slot_, VXGamePlayerEquip::kRemoveGem, {}, holeIndex_, -1);
    close();
}

void DiamondInfo::ClickCombine()
{
    // Opens one level above this popup, whose own level is read before it closes.
    DialogSynthetic::open(level() + 1, gemId_, inlay::bagCount(gemId_));
    close();
}

void DiamondInfo::setGuidePosition() const
{
    // mainButton_ is set by addButtons(), so this is for popups built through create().
    inlay::offerToGuide(mainButton_);
}
