#include "gamebase/GamePlayerDailyTask.h"

#include "gamebase/CachedTable.h"
#include "gamebase/GameComm.h"
#include "gamebase/Requests.h"
#include "gamebase/Rows.h"
#include "gamebase/Screens.h"
#include "proto/msg_dailytask.pb.h"

namespace {

using Definition = GamePlayerDailyTaskItem;

constexpr int kPetExperience = 10060001;

const CachedTable kTable({
    .file = "dailytask.db",
    .stampKey = "vx.rsp_dailytasktype",
    .create = "CREATE TABLE IF NOT EXISTS tDailyTask (   fDailyTaskType INTEGER PRIMARY KEY,   fName TEXT,"
              "   fDesc TEXT,   fImage TEXT,   fAward BLOB,   fLevel INTEGER,   fExpStar INTEGER,   fCoinStar INTEGER,"
              "   fPropStar INTEGER,   fMapId INTEGER,   fNpcId INTEGER,   fCondition INTEGER,   fDailyClass INTEGER,"
              "   fCanQuikComplete INTEGER,   fOrderIndex INTEGER,   fQuickArtId INTEGER,   fQuickActCnt INTEGER);",
    .select = "SELECT * FROM tDailyTask",
    .replace = "REPLACE INTO tDailyTask( fDailyTaskType, fName, fDesc,fImage, fAward , fLevel, fExpStar, fCoinStar, "
               "fPropStar, fMapId, fNpcId, fCondition, fDailyClass, fCanQuikComplete, fOrderIndex, fQuickArtId, "
               "fQuickActCnt ) VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
});

void bindRow(SQLiteQuery& row, const vx::obj_dailytasktype& kind)
{
    row << kind.dailytasktype() << kind.name() << kind.desc() << kind.imgae() << SQLiteBlob{kind.award()}
        << kind.level() << kind.expstar() << kind.coinstar() << kind.propstar() << kind.mapid() << kind.npcid()
        << kind.condition() << kind.dailyclass() << kind.canquikcomplete() << kind.seq() << kind.quikarticlesid()
        << kind.quikarticlescount();
}

Definition definitionOf(const SQLiteResult& row)
{
    Definition definition{
        .type = row.getInt(0),
        .name = row.getString(1),
        .desc = row.getString(2),
        .image = row.getString(3),
        .level = row.getInt(5),
        .expStar = row.getInt(6),
        .coinStar = row.getInt(7),
        .propStar = row.getInt(8),
        .mapId = row.getInt(9),
        .npcId = row.getInt(10),
        .condition = row.getInt(11),
        .dailyClass = row.getInt(12),
        .canQuickComplete = row.getInt(13) == 1,
        .orderIndex = row.getInt(14),
        .quickPrice = {row.getInt(15), row.getInt(16)},
    };
    definition.setAward(row.getBlob(4).bytes);
    return definition;
}

Definition definitionOf(const vx::obj_dailytasktype& kind)
{
    Definition definition{
        .type = kind.dailytasktype(),
        .name = kind.name(),
        .desc = kind.desc(),
        .image = kind.imgae(),
        .level = kind.level(),
        .expStar = kind.expstar(),
        .coinStar = kind.coinstar(),
        .propStar = kind.propstar(),
        .mapId = kind.mapid(),
        .npcId = kind.npcid(),
        .condition = kind.condition(),
        .dailyClass = kind.dailyclass(),
        .canQuickComplete = kind.canquikcomplete() == 1,
        .orderIndex = kind.seq(),
        .quickPrice = {kind.quikarticlesid(), kind.quikarticlescount()},
    };
    definition.setAward(kind.award());
    return definition;
}

QuickInfo quickInfoOf(const vx::obj_quikcomplete_item& line)
{
    QuickInfo info;
    info.itemName = line.itemname();
    info.result = line.result();
    info.consumed = {line.consumearticlesid(), line.consumearticlescount()};
    info.failDesc = line.faildesc();
    for (const auto& item : line.outarticles())
        info.setArtItem(item);
    return info;
}

template <class Request>
void sendForKind(int type)
{
    auto request = ownRequest<Request>();
    request.set_dailytasktype(type);
    send(request);
}

} // namespace

articleItem GamePlayerDailyTaskItem::getAwardByIndex(int index) const
{
    const auto* award = rowAt(awards, index);
    return award ? *award : articleItem{};
}

void GamePlayerDailyTaskItem::setAward(std::string_view bytes)
{
    awards.clear();
    if (vx::obj_dailytask_award record; SQLiteBlob{bytes}.parseInto(record))
        awards = toArticleItems(record.award());
}

void GamePlayerMyDaily::setItem(const vx::obj_mydailytasktype& record)
{
    setDailyTaskType(record.dailytasktype());
    if (record.has_taskcount())
        taskCount_ = record.taskcount();
    if (record.has_canbuycount())
        canBuyCount_ = record.canbuycount();
    if (record.has_buyarticlesid())
        buyPrice_.id = record.buyarticlesid();
    if (record.has_buyarticlescount())
        buyPrice_.count = record.buyarticlescount();
    if (record.has_taskid())
        taskId_ = record.taskid();
    if (record.has_buttonarticlesid())
        buttonArticle_.id = record.buttonarticlesid();
    if (record.has_buttonarticlescount())
        buttonArticle_.count = record.buttonarticlescount();
    if (record.has_buycount())
        buyCount_ = record.buycount();
    if (record.has_docount())
        doCount_ = record.docount();
    if (record.has_allcount())
        allCount_ = record.allcount();
    if (record.has_actvalue())
        actValue_ = record.actvalue();
    if (record.has_allactvalue())
        allActValue_ = record.allactvalue();
}

void QuickInfo::setArtItem(const vx::obj_articlesitem& item)
{
    if (item.articlesid() == article::kExperience)
        exp = item.count();
    else if (item.articlesid() == kPetExperience)
        petExp = item.count();
    else
        articles.push_back({item.articlesid(), item.count()});
}

bool GamePlayerDailyTask::initDefaultValue()
{
    handlers_.on(this, &GamePlayerDailyTask::onDailyTaskType);
    handlers_.on(this, &GamePlayerDailyTask::onMyDailyTaskType);
    handlers_.on(this, &GamePlayerDailyTask::onQuikComplete);
    handlers_.on(this, &GamePlayerDailyTask::onBuyDailyTask);
    loadFromDb();

    vx::req_dailytasktype request;
    request.set_lastupdatetime(kTable.stamp());
    send(request);
    return true;
}

void GamePlayerDailyTask::reqMyDailyTask()
{
    send(ownRequest<vx::req_mydailytasktype>());
}

void GamePlayerDailyTask::reqBuyDailyTask(int type)
{
    sendForKind<vx::req_buydailytask>(type);
}

void GamePlayerDailyTask::reqQuikComplete(int type)
{
    sendForKind<vx::req_quikcomplete_dailytask>(type);
}

const Definition* GamePlayerDailyTask::getDailyTaskByIndex(int index) const
{
    return rowAt(definitions_, index);
}

const Definition* GamePlayerDailyTask::getDailyTaskByType(int type) const
{
    return findRow(definitions_, &Definition::type, type);
}

GamePlayerMyDaily* GamePlayerDailyTask::findMyDaily(int type)
{
    const auto found = records_.find(type);
    return found == records_.end() ? nullptr : &found->second;
}

QuickInfo GamePlayerDailyTask::getQuickInfoByIndex(int index) const
{
    const auto* info = rowAt(quickInfos_, index);
    return info ? *info : QuickInfo{};
}

void GamePlayerDailyTask::loadFromDb()
{
    definitions_.clear();
    kTable.load([this](const SQLiteResult& row) { definitions_.push_back(definitionOf(row)); });
}

void GamePlayerDailyTask::onDailyTaskType(const vx::rsp_dailytasktype& answer)
{
    definitionsLoaded_ = true;
    if (kTable.merge(answer.lastupdatetime(), answer.dailytasktype(), bindRow)) {
        mergeRows(definitions_, &Definition::type, answer.dailytasktype(),
                  [](const vx::obj_dailytasktype& kind) { return definitionOf(kind); });
    }
    // Also when no rows came: the cache gives its rows by type.
    std::ranges::stable_sort(definitions_, {}, &Definition::orderIndex);
}

void GamePlayerDailyTask::onMyDailyTaskType(const vx::rsp_mydailytasktype& answer)
{
    recordsLoaded_ = true;
    if (!GameComm::isMineAccount(answer.userid(), answer.playerid()))
        return;
    for (const auto& record : answer.mydailytasktype())
        setMyDaily(record.dailytasktype(), record);
}

void GamePlayerDailyTask::onBuyDailyTask(const vx::rsp_buydailytask& answer)
{
    screens::closeWait();
    if (answer.has_desc())
        screens::tip(answer.desc());
    observers_.notify(*this);
}

void GamePlayerDailyTask::onQuikComplete(const vx::rsp_quikcomplete_dailytask& answer)
{
    screens::closeWait();
    if (!GameComm::isMineAccount(answer.userid(), answer.playerid()))
        return;
    clearUpQuikInfo();
    for (const auto& line : answer.items())
        quickInfos_.push_back(quickInfoOf(line));
    observers_.notify(*this);
}
