/*
 * Switches an NPC between its own figure and that of a player. userId_ remembers whose figure is
 * shown, and both updataFigure methods use it to skip needless rebuilding. The names and the
 * shadow are placed by the figure's size, so updataName belongs after a change of figure.
 */
#include "Scene/map/PlayerNpc.h"

#include "ControlExt/CCLableWithStroke.h"
#include "ControlExt/ui/Place.h"
#include "Scene/map/CCMyMap.h"
#include "Scene/map/CCMyPlayer.h"
#include "Scene/map/FigureBody.h"
#include "gamebase/GameComm.h"
#include "logic/map/VXGameNpcMgr.h"

namespace {

// How far a player's picture reaches below the feet.
constexpr float kPlayerFoot = 15;

} // namespace

// Only the user id is compared, so a change of sex or phyle alone does not redraw. Call it before
// takePrivateData, which sets userId_ too: after that the ids are equal and the old figure stays.
bool PlayerNpc::updataFigureByRole(int userId, int phyle, int sex, int direction)
{
    if (std::exchange(userId_, userId) == userId)
        return false;

    const int figureSet = GameComm::getHeadBySexAndPhyle(sex, phyle);
    removeBody();
    headHeight_ = GameComm::getHeightByFigure(figureSet);
    if (const auto& frames = CCMyPlayer::getMyPlayer()->getFigureFrameArray(figureSet, direction); !frames.empty()) {
        auto* body = figure::createBody(frames, 0.2f);
        ui::add(this, body, {.tag = kBodyTag, .at = {body->width() / 2, -kPlayerFoot}});
        setSize(body->size());
    }
    return true;
}

void PlayerNpc::updataFigureByNpc(int npcId)
{
    npcId_ = npcId;
    // 0 means that the NPC's figure is shown already. The initial -1 lets the first call through.
    if (std::exchange(userId_, 0) == 0)
        return;

    removeBody();
    const auto* npc = row();
    const auto model = npc ? figure::loadNpc(*npc) : std::nullopt;
    if (!model)
        return;
    const bool small = npc->type == VXGameNpcItem::kOtherMonster;
    showModel(*model, small ? 0.7f : 1.25f, small ? 0.2f : 0.3f);
    // A head height of 0 counts as none, and the node's height takes its place.
    headHeight_ = model->headHeight != 0 ? model->headHeight : wholePart(height());
}

void PlayerNpc::removeBody()
{
    removeChildByTag(kBodyTag);
    foot_.reset();
}

// For a player the nickname is the lower name and the NPC's own goes above it, 5 apart: with both
// 24 high and the lower at 100, the upper is at 129.
void PlayerNpc::updataName(bool showsPlayer)
{
    const auto* npc = row();
    if (!npc)
        return;

    Node& name = showName(kNameTag, showsPlayer ? nickname_ : npc->name, npc->nameColor);
    name.setPosition({width() / 2, headTop(kPlayerFoot) + name.height() / 2});
    if (showsPlayer) {
        Node& upper = showName(kUpperNameTag, npc->name, npc->nameColor);
        upper.setPosition({name.x(), name.y() + name.height() / 2 + 5 + upper.height() / 2});
    } else {
        // Left over from a player who was shown before.
        removeChildByTag(kUpperNameTag);
    }
    if (auto* shadow = childByTag(kShadowTag))
        shadow->setPosition({width() / 2, 0});
}

engine::Node& PlayerNpc::showName(int tag, std::string_view name, engine::Color color)
{
    // The label is made anew each time, so the old one must go first, or two would share the tag.
    removeChildByTag(tag);
    return *ui::add(this, CCLableWithStroke::create(name, 23, color), {.tag = tag});
}

bool PlayerNpc::addShadowAndSayTexts()
{
    const auto* npc = row();
    if (!npc)
        return false;
    addShadow(1);
    loadSayTexts(*npc);
    return true;
}

// From afar a tap only starts the walk; the dialog does not open.
void PlayerNpc::onTap()
{
    if (isPlayerBeside())
        CCMyMap::shareMyMap()->showNpcDialog(npcId_);
    else
        walkHere();
}
