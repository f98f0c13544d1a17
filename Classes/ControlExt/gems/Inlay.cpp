/*
 * Looks up worn pieces and bag gems for the inlay screens and passes their requests to the role's
 * equipment. It keeps no state: each call reads the role data anew, so a result describes only the
 * moment of the call.
 */
#include "ControlExt/gems/Inlay.h"

#include "ControlExt/ui/Prompts.h"
#include "dialogs/guide/DialogGuideLayer.h"
#include "gamebase/GameComm.h"
#include "gamebase/GamePlayer.h"
#include "logic/items/ArticleKinds.h"
#include "logic/items/VXGameArticlesEquip.h"
#include "logic/items/VXGamePlayerBag.h"
#include "logic/items/VXGamePlayerEquip.h"

namespace inlay {
namespace {

constexpr TextId kStarsNeeded{762};
constexpr int kGuideId = 19;

} // namespace

const VXGamePlayerArticlesEquipData* wornPiece(int slot)
{
    // The slot gives a sequence id, which the article list resolves to the piece.
    const int seqId = roleData<VXGamePlayerEquip>().getEquip(slot);
    return roleData<VXGamePlayerArticlesList>().findData<VXGamePlayerArticlesEquipData>(seqId);
}

int bagCount(int gemId)
{
    const auto& bag = roleData<VXGamePlayerBag>();
    return bag.getArticlesCount(bag.findSeqIdByArcticles(gemId));
}

bool checkStars(const VXGamePlayerArticlesEquipData& piece, const VXGameArticlesGem& gem)
{
    // An equal level is enough: an embedLevel of 5 accepts 5 stars and refuses 4.
    const bool enough = piece.getUpgradeStarLevel() >= gem.embedLevel;
    if (!enough)
        ui::tip(text(kStarsNeeded) + std::to_string(gem.embedLevel));
    return enough;
}

void request(int slot, int holeId, int gemId)
{
    // The operation names the gem by its bag cell, so the id is turned into a cell index first.
    if (const auto* cell = roleData<VXGamePlayerBag>().findBagCellByArticlesId(gemId))
        roleData<VXGamePlayerEquip>().operateEquip(slot, VXGamePlayerEquip::kInlay, {}, holeId, cell->getIndex());
}

void offerToGuide(const engine::Node* target)
{
    if (auto* guide = GameComm::getGuideLayer(); guide && guide->getCurGuideId() == kGuideId)
        guide->appendTarget(target);
}

} // namespace inlay
