/*
 * Holds the guide groups and the list of finished ones, and answers from both which group an event
 * starts and which tabs are open. initDefault fills the groups from the local table and then asks
 * the server for the content and the finished list. The two answers come back through the
 * handlers, and each sets one of the flags that isComplete needs. An answer with new rows replaces
 * both the local table and the groups in memory.
 */
#include "logic/guide/VXGameGuideMgr.h"

#include "gamebase/CachedTable.h"
#include "gamebase/GameComm.h"
#include "gamebase/GameVersion.h"
#include "gamebase/Requests.h"
#include "gamebase/Rows.h"
#include "gamebase/VXGamePlayer.h"
#include "proto/msg_guide.pb.h"

namespace {

constexpr int kDailyActivityLevel = 30;

const CachedTable kTable({
    .file = "guide.db",
    .stampKey = "vx.rsp_guide_content",
    .create = "CREATE TABLE IF NOT EXISTS tGuide(   fGuideId INTEGER PRIMARY KEY,   fGuideType INTEGER,"
              "   fGuideCondition INTEGER,   fData BLOB,   fBtns BLOB);",
    .select = "SELECT * FROM tGuide",
    .replace = "REPLACE INTO tGuide(fGuideId, fGuideType, fGuideCondition, fData, fBtns) VALUES(?,?,?,?,?)",
    .clear = "DELETE FROM tGuide;",
});

void bindRow(SQLiteQuery& row, const vx::obj_guide& item)
{
    // The order must match the column list of the replace statement and the indexes that
    // loadDataFromDB reads.
    row << item.guideid() << item.guidetype() << item.conditionid() << SQLiteBlob{item.guidecontent()}
        << SQLiteBlob{item.btncontent()};
}

VXGameGuideGroup makeGroup(int id, int type, int condition, SQLiteBlob contentBytes, SQLiteBlob buttonBytes)
{
    VXGameGuideGroup group{id, type, condition, {}, {}};
    // Bytes that do not parse leave the list empty, but the group is still kept and can start.
    if (vx::obj_guide_content steps; contentBytes.parseInto(steps))
        group.contents.assign(steps.content().begin(), steps.content().end());
    // Ids of 0 are dropped: 5, 0, 7 is kept as 5, 7.
    if (vx::obj_btn_content buttons; buttonBytes.parseInto(buttons))
        std::ranges::remove_copy(buttons.btnid(), std::back_inserter(group.buttonIds), 0);
    return group;
}

bool isStartedBy(const VXGameGuideGroup& group, int guideType, int condition)
{
    if (group.guideType != guideType)
        return false;
    // A level may be passed without an event of its own, so a group with condition 10 still starts
    // at level 12.
    if (guideType == VXGameGuideMgr::kLevelReached)
        return condition >= group.condition;
    return condition == group.condition || condition == VXGameGuideMgr::kAnyCondition;
}

} // namespace

void VXGameGuideMgr::initDefault()
{
    // The manager outlives a login that is given up while loading, and must not answer with that role's guides.
    contentReceived_ = false;
    finishedReceived_ = false;
    finished_.clear();

    handlers_.on(this, &VXGameGuideMgr::onRspGuideList);
    handlers_.on(this, &VXGameGuideMgr::onRspMyGuide);
    // Before the request, since a corrupt file takes its stamp with it.
    loadDataFromDB();

    vx::req_guide_content request;
    request.set_lastupdatetime(kTable.stamp());
    send(request);
    send(ownRequest<vx::req_my_guide>());
}

const VXGameGuideGroup* VXGameGuideMgr::getGuideGroupById(int guideId) const
{
    return findValue(groups_, guideId);
}

const VXGameGuideGroup* VXGameGuideMgr::isFinishGuideGroup(int guideType, int condition) const
{
    // The map runs by ascending id, so of several matching groups the one with the lowest id wins.
    for (const auto& [id, group] : groups_) {
        if (isStartedBy(group, guideType, condition) && !isInMyFinishList(id))
            return &group;
    }
    return nullptr;
}

bool VXGameGuideMgr::isInMyFinishList(int guideId) const
{
    return std::ranges::count(finished_, guideId) > 0;
}

bool VXGameGuideMgr::isOpenTabId(int tabId) const
{
    // Decided before the finished list is looked at: level 29 keeps the tab shut and level 30
    // opens it, even if a group lists it.
    if (tabId == kDailyActivityTab)
        return ownRole().getAttr(attr::kLevel) >= kDailyActivityLevel;
    return std::ranges::any_of(finished_, [&](int guideId) {
        // A finished id may have no group in the table; it then opens nothing.
        const auto* group = getGuideGroupById(guideId);
        return group && std::ranges::count(group->buttonIds, tabId) > 0;
    });
}

void VXGameGuideMgr::reqReportGuideFinish(int guideId)
{
    // Counted as finished without waiting for an answer, or the next event could start the same
    // group again. The next vx::rsp_my_guide replaces the whole list.
    finished_.push_back(guideId);
    auto request = ownRequest<vx::req_myguide_report>();
    request.set_guideid(guideId);
    send(request);
}

void VXGameGuideMgr::loadDataFromDB()
{
    kTable.load([this](const SQLiteResult& row) {
        groups_[row.getInt(0)] = makeGroup(row.getInt(0), row.getInt(1), row.getInt(2), row.getBlob(3), row.getBlob(4));
    });
}

void VXGameGuideMgr::onRspGuideList(const vx::rsp_guide_content& answer)
{
    // Set before the early return, since an answer that brings nothing to store also completes the
    // loading.
    contentReceived_ = true;
    const auto stamp = answer.has_lastupdatetime() ? std::optional(answer.lastupdatetime()) : std::nullopt;
    if (!kTable.replaceAll(stamp, answer.guidecontent(), bindRow))
        return;

    // Ends every pointer that getGuideGroupById and isFinishGuideGroup have handed out.
    clearGuideData();
    for (const auto& item : answer.guidecontent()) {
        groups_[item.guideid()] =
            makeGroup(item.guideid(), item.guidetype(), item.conditionid(), {item.guidecontent()}, {item.btncontent()});
    }
}

void VXGameGuideMgr::onRspMyGuide(const vx::rsp_my_guide& answer)
{
    finishedReceived_ = true;
    finished_.clear();
    // Without the guide, each group held at this moment counts as finished, so none of them starts
    // and the tabs they list are open.
    if (!GameVersion::getInstance()->isNeedGuide()) {
        for (const auto& [id, group] : groups_)
            finished_.push_back(id);
    } else if (GameComm::isMineAccount(answer.userid(), answer.playerid())) {
        for (const auto& guide : answer.finishedguide())
            finished_.push_back(guide.guideid());
    }
}
