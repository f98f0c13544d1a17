// The main scene's queue of popups for new items and finished achievements, and the file that keeps an item from being
// announced twice.

#include "Scene/SceneMain.h"

#include "Scene/hud/RewardPopups.h"
#include "dialogs/guide/DialogGuideLayer.h"
#include "engine/Actions.h"
#include "engine/Files.h"
#include "gamebase/GameComm.h"
#include "gamebase/Requests.h"
#include "gamebase/SQLiteDB.h"
#include "gamebase/gm_articles/GameArticlesMgr.h"
#include "logic/achieve/VXGamePlayerAchieve.h"
#include "logic/guide/VXGameGuideMgr.h"
#include "logic/items/ArticleKinds.h"
#include "logic/items/VXGameArtcilesJewelry.h"
#include "logic/items/VXGamePlayerBag.h"

#include <fmt/format.h>

namespace {

constexpr int kAnnouncedClasses[] = {13, 17, 21, 22, 40, 51, 60, 61};
constexpr int kItemPopupZ = 10;
constexpr int kAchievePopupZ = 600;

// The name holds the user id and the player id, so each role has a list of its own: user 7 with
// player 3 gets 7_3.db.
std::string tipsFilePath()
{
    return fmt::format("{}{}_{}.db", engine::files::writablePath(), ownUserId(), ownPlayerId());
}

bool isAnnounced(int articleId)
{
    return std::ranges::count(kAnnouncedClasses, article::classOf(articleId)) > 0;
}

// Nothing when the record that holds it is missing.
std::optional<int> ratingOf(const GamePlayerArticlesItem& item)
{
    // A result of nothing makes announceArticle pass the item over without recording it, so the
    // next bag data tries it again.
    switch (article::classOf(item.articlesId)) {
    case article::kOrnamentClass:
        if (const auto* ornament = item.dataAs<VXGamePlayerArticlesJewelryData>())
            return ornament->getFightValue();
        return std::nullopt;
    case article::kPetClass:
        if (const auto* pet = findTemplate<VXGameArticlesPet>(item.articlesId))
            return pet->fightValue;
        return std::nullopt;
    default:
        // Zero, not nothing: items of the other classes have no rating here but are still
        // announced.
        return 0;
    }
}

} // namespace

// Adds the stored rows to the set and clears nothing first. If the file can't be opened, the set
// stays as it is.
void SceneMain::loadOldTipVectorToMemory()
{
    SQLiteDB file;
    if (!file.open(tipsFilePath()))
        return;
    // A new file has no table yet, and the SELECT below needs one.
    file.exec("CREATE TABLE IF NOT EXISTS tTips(fSeqId INTEGER PRIMARY KEY);");
    auto select = file.query("SELECT * FROM tTips");
    for (auto row = select.query(); row.fetch_row();)
        announcedSeqIds_.insert(row.getInt(0));
}

// Closing the file without a commit leaves the old rows in place.
void SceneMain::saveOldTipVectorToFile() const
{
    SQLiteDB file;
    // With either id still 0 the path would belong to no role, so nothing is written.
    if (ownUserId() == 0 || ownPlayerId() == 0 || !file.open(tipsFilePath()))
        return;
    if (!file.begin() || !file.exec("DELETE FROM tTips"))
        return;
    auto insert = file.query("REPLACE INTO tTips(fSeqId) VALUES(?)");
    for (const int seqId : announcedSeqIds_) {
        // The one prepared statement serves every row and has to be reset before it takes the next
        // id.
        insert.reset();
        if (!(insert << seqId).exec())
            return;
    }
    file.commit();
}

bool SceneMain::isInOldTipVector(int seqId) const
{
    return announcedSeqIds_.contains(seqId);
}

void SceneMain::onBagDataBack()
{
    // announceArticle reads the article list for each cell, so the list must be there before the
    // loop starts.
    if (!GameArticlesMgr::getInstance() || !findRoleData<GamePlayerArticlesList>())
        return;
    for (const GameBagCell& cell : roleData<VXGamePlayerBag>().cells()) {
        if (!cell.isEmpty() && isAnnounced(cell.getArticlesId()))
            announceArticle(cell);
    }
    // A popup on screen whose offer has lapsed goes first, because onPlayGameTip shows no second
    // popup with the same tag.
    if (auto* shown = childByTag<getWeaponAction>(getWeaponAction::kTag); shown && !shown->onActive())
        shown->removeFromParent();
    onPlayGameTip();
}

void SceneMain::announceArticle(const GameBagCell& cell)
{
    const auto& item = *roleData<GamePlayerArticlesList>().findMyArticles(cell.getArticlesSeqId());
    const auto* guides = VXGameGuideMgr::getInstance();
    // This comes before the look at the set, so an item announced long ago can still open its
    // guide. Popups queued so far are dropped, but the item itself may still be queued below.
    if (const auto* group = guides->isFinishGuideGroup(VXGameGuideMgr::kArticleGained, item.articlesId)) {
        clearGametip();
        DialogGuideLayer::open(group);
    }

    const auto rating = ratingOf(item);
    if (isInOldTipVector(item.seqId) || !item.data || !rating)
        return;
    if (auto* popup = getWeaponAction::create(item.data->getName(), item.data->getImage(), item.articlesId, item.seqId,
                                              *rating, cell.getArticlesCount(), cell.getIndex())) {
        // Recorded when it is queued, not when it is shown, and only once the popup exists. A
        // popup that could not be created leaves the item for the next bag data.
        announcedSeqIds_.insert(item.seqId);
        tipQueue_.emplace_back(popup);
    }
}

void SceneMain::onAchieveComplete(const AchieveEvent& event)
{
    // A finished achievement is dropped, not put off, while a guide is open.
    if (event.kind != AchieveEvent::kAchieveFinished || GameComm::isExistGuideLayer())
        return;
    const auto* achieve = roleData<VXGamePlayerAchieve>().getAchieveItem(event.value);
    if (achieve && achieve->getAchieveType() != 0) {
        auto* popup = FinishAchieveAction::create(event.value);
        // Starts wholly below the lower edge; the move in onPlayGameTip then lifts it by 240. A
        // popup 100 high goes from -100 to 140.
        popup->setPosition({width() / 2, -popup->height()});
        tipQueue_.emplace_back(popup);
    }
    onPlayGameTip();
}

void SceneMain::onPlayGameTip()
{
    // Only item popups can lapse. For an achievement popup the cast gives null, so it stays in the
    // queue.
    const auto isOutdated = [](const engine::Node* popup) {
        const auto* offer = dynamic_cast<const getWeaponAction*>(popup);
        return offer && !offer->onActive();
    };
    while (!tipQueue_.empty() && isOutdated(tipQueue_.front()))
        tipQueue_.pop_front();
    // One popup per tag is on screen at a time. If the front one has to wait, those behind it wait
    // too, even with another tag.
    if (tipQueue_.empty() || childByTag(tipQueue_.front()->tag()))
        return;

    // This reference keeps the popup alive between leaving the queue and joining the scene.
    const engine::Ref<engine::Node> popup = tipQueue_.front();
    tipQueue_.pop_front();
    if (popup->tag() == getWeaponAction::kTag)
        return addChild(popup, kItemPopupZ);
    popup->runAction(engine::act::moveBy(0.5f, {0, 240}));
    addChild(popup, kAchievePopupZ);
}

// The set of announced items is left alone, so popups dropped here are not queued again by later
// bag data.
void SceneMain::clearGametip()
{
    tipQueue_.clear();
    removeChildByTag(getWeaponAction::kTag);
    removeChildByTag(FinishAchieveAction::kTag);
}

void SceneMain::removeAchieveTipForGuide()
{
    removeChildByTag(FinishAchieveAction::kTag);
    // Unlike clearGametip, this leaves the item popups in the queue and on screen.
    std::erase_if(tipQueue_, [](const auto& popup) { return popup->tag() == FinishAchieveAction::kTag; });
}
