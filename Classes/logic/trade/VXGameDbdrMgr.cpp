/*
 * Keeps two lists of formulas, the plain one and the event's, and fills them from the server's
 * answers. A request goes out with the wait dialog up. The handler for its answer closes the
 * dialog, changes the list that the activity id selects and then tells that list's observers. The
 * lookups read only what has arrived so far, so they find nothing before the first answer.
 */
#include "logic/trade/VXGameDbdrMgr.h"

#include "engine/Log.h"
#include "gamebase/Requests.h"
#include "gamebase/Rows.h"
#include "gamebase/Screens.h"
#include "proto/msg_dbdr.pb.h"

namespace {

VXGameDbdrMgr::List listOf(int activityId)
{
    return activityId != 0 ? VXGameDbdrMgr::kActivity : VXGameDbdrMgr::kPlain;
}

// Takes the request by value because the activity id is written into it. For the plain list that
// field stays unset instead of being sent as 0.
template <class Request>
void sendAndWait(Request request, int activityId)
{
    screens::showWait();
    if (activityId != 0)
        request.set_actid(activityId);
    send(request);
}

void logActivityListSize(int size)
{
    engine::log("mExchangeList_act.size() = {}", size);
}

void applyRecord(VXGameExchangeItem& formula, const vx::obj_formulainfo& record)
{
    formula.setPlayerLv(record.playerlv());
    formula.setIndex(record.index());
    formula.setExchangeArticleWithCount(record.awarditem().articlesid(), record.awarditem().count());
    // Adding a material only appends, so without this a formula that arrives again would list its
    // materials twice.
    formula.clearMaterialArticles();
    for (const auto& material : record.materiallist())
        formula.setMaterialArticleWithCount(material.articlesid(), material.count());
    formula.setMaxCount(record.maxcount());
    formula.setAlreadCount(record.alreadcount());
}

} // namespace

const VXGameArticlesItem* VXGameExchangeItem::getMaterialByIndex(int index) const
{
    return rowAt(materials_, index);
}

VXGameDbdrMgr::VXGameDbdrMgr()
{
    handlers_.on(this, &VXGameDbdrMgr::onRspFormulaData);
    handlers_.on(this, &VXGameDbdrMgr::onRspExchangeArticle);
}

void VXGameDbdrMgr::reqFormulaData(int activityId)
{
    sendAndWait(ownRequest<vx::req_formulainfo>(), activityId);
}

void VXGameDbdrMgr::reqExchangeArticle(int index, int activityId)
{
    auto request = ownRequest<vx::req_exchange_item>();
    request.set_index(index);
    sendAndWait(request, activityId);
}

int VXGameDbdrMgr::getExchangeItemCntByLv(int band) const
{
    return static_cast<int>(std::ranges::count(formulas_[kPlain], band, &VXGameExchangeItem::getPlayerLv));
}

const VXGameExchangeItem* VXGameDbdrMgr::getExchangeItem(int band, int position) const
{
    int passed = 0;
    for (const auto& formula : formulas_[kPlain]) {
        // The position advances only on formulas of the band, because && skips the increment for
        // the others. With bands 1, 2, 1 and a search for band 1, position 1, the first formula
        // raises passed to 1, the second is skipped and the third is returned. A negative position
        // matches nothing.
        if (formula.getPlayerLv() == band && passed++ == position)
            return &formula;
    }
    return nullptr;
}

std::vector<const VXGameExchangeItem*> VXGameDbdrMgr::getExchangeItemsByLv(int band) const
{
    std::vector<const VXGameExchangeItem*> found;
    for (const auto& formula : formulas_[kPlain]) {
        if (formula.getPlayerLv() == band)
            found.push_back(&formula);
    }
    return found;
}

const VXGameExchangeItem* VXGameDbdrMgr::getExchangeItem(int index) const
{
    return findRow(formulas_[kPlain], &VXGameExchangeItem::getIndex, index);
}

const VXGameExchangeItem* VXGameDbdrMgr::getActItemByIndex(int position) const
{
    return rowAt(formulas_[kActivity], position);
}

const VXGameExchangeItem* VXGameDbdrMgr::getActItem(int index) const
{
    return findRow(formulas_[kActivity], &VXGameExchangeItem::getIndex, index);
}

VXGameExchangeItem* VXGameDbdrMgr::findExchangeItem(int index, int activityId)
{
    if (activityId != 0)
        logActivityListSize(getActItemCount());
    return findRow(formulas_[listOf(activityId)], &VXGameExchangeItem::getIndex, index);
}

bool VXGameDbdrMgr::delObserver(const GameDelegateBase* delegate)
{
    return observers_[kPlain].remove(delegate) || observers_[kActivity].remove(delegate);
}

void VXGameDbdrMgr::onRspFormulaData(const vx::rsp_formulainfo& answer)
{
    screens::closeWait();
    if (!answer.ret())
        return;
    const int activityId = std::max(answer.actid(), 0);
    // A plain answer leaves the remembered event id as it was.
    if (activityId != 0)
        setOptActivityId(activityId);

    const List list = listOf(activityId);
    RowIndex formulas(formulas_[list], &VXGameExchangeItem::getIndex);
    for (const auto& record : answer.inf()) {
        if (activityId != 0)
            logActivityListSize(getActItemCount());
        // Records are merged by index: a known formula is overwritten, a new one is appended, and
        // those the answer does not mention stay.
        if (auto* formula = formulas.find(record.index())) {
            applyRecord(*formula, record);
            continue;
        }
        VXGameExchangeItem added;
        applyRecord(added, record);
        formulas.append(std::move(added));
    }
    observers_[list].notify(answer);
}

void VXGameDbdrMgr::onRspExchangeArticle(const vx::rsp_exchange_item& answer)
{
    screens::closeWait();
    if (answer.has_tip())
        screens::tip(answer.tip());
    // A refused exchange or an unknown index changes nothing and does not reach the observers,
    // though its tip is still shown.
    auto* formula = answer.res() ? findExchangeItem(answer.index(), answer.actid()) : nullptr;
    if (!formula)
        return;
    formula->setAlreadCount(answer.alreadcount());
    observers_[listOf(answer.actid())].notify(answer);
}
