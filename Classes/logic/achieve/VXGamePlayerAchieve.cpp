/*
 * Fills the achievement module from the cache file, then asks the server for what changed since
 * the stored stamps and for the role's own progress. The answers update the rows in memory and in
 * the cache, and those to the four opening requests set the flags that isComplete() needs.
 * Progress, the worn title and the next award are held in memory only. Claiming an award or
 * choosing a title just sends a request; the state moves when the answer arrives, and observers
 * then hear the result.
 */
#include "logic/achieve/VXGamePlayerAchieve.h"

#include "app/bridges/CCUmeng.h"
#include "gamebase/CachedTable.h"
#include "gamebase/GameComm.h"
#include "gamebase/Requests.h"
#include "gamebase/Rows.h"
#include "gamebase/Saturated.h"
#include "gamebase/Screens.h"
#include "proto/msg_achieve.pb.h"
#include "proto/msg_plunder.pb.h"

#include <array>

namespace {

using Achieve = VXGamePlayerAchieveItem;
using Title = VXGamePlayerTitleItem;
using Award = VXGamePlayerAchieveAward;
using Span = VXGameFightAttrSpan;

const RegisterDataModule<VXGamePlayerAchieve> kPrototype;

GamePlayerMyAchieve progressOf(const vx::obj_myachieve_item& item)
{
    return {item.achieveid(), item.status(), item.docount()};
}

constexpr char kFile[] = "achieve.db";

// These two tables come in one answer, under one stamp.
constexpr CachedTable::Layout kAchieveLayout{
    .file = kFile,
    .stampKey = "vx.rsp_achieve",
    .create = "CREATE TABLE IF NOT EXISTS tAchieve(   fAchieveId INTEGER PRIMARY KEY,   fAchieveName TEXT,"
              "   fAchieveDesc TEXT,   fAchieveImg  TEXT,   fAchieveType     INTEGER,   fAchieveValue    INTEGER,"
              "   fAchieveNeed     INTEGER,   fAchieveTitleId  INTEGER);",
    .select = "SELECT * FROM tAchieve",
    .replace = "REPLACE INTO tAchieve(fAchieveId, fAchieveName, fAchieveDesc,fAchieveImg, fAchieveType,fAchieveValue,"
               "fAchieveNeed,fAchieveTitleId) VALUES(?,?,?,?,?,?,?,?)",
};

// Column order matters in all three statements, since rows are bound and read by position. Four
// columns describe the title, then come two spans of one type and 13 attributes each, 32 columns
// in all.
constexpr CachedTable::Layout kTitleLayout{
    .file = kFile,
    .stampKey = kAchieveLayout.stampKey,
    .create = "CREATE TABLE IF NOT EXISTS tTitles(   fTitleId INTEGER PRIMARY KEY,   fTitleName TEXT,"
              "   fTitleDesc TEXT,   fTitleImg  TEXT,   fFSpanType     INTEGER,   fTitleHP       INTEGER,"
              "   fTitleSP       INTEGER,   fTitleSpeed    INTEGER,   fTitlePAttAck  INTEGER,"
              "   fTitlePArmor   INTEGER,   fTitleMAttAck  INTEGER,   fTitleMArmor   INTEGER,"
              "   fTitlePHit     INTEGER,   fTitlePDodge   INTEGER,   fTitlePCrit    INTEGER,"
              "   fTitlePAvoidCrit  INTEGER,   fTitlePBlock      INTEGER,   fTitlePAvoidBlock INTEGER,"
              "   fFSpanTypePerCent     INTEGER,   fTitleHPPerCent       INTEGER,   fTitleSPPerCent       INTEGER,"
              "   fTitleSpeedPerCent    INTEGER,   fTitlePAttAckPerCent  INTEGER,   fTitlePArmorPerCent   INTEGER,"
              "   fTitleMAttAckPerCent  INTEGER,   fTitleMArmorPerCent   INTEGER,   fTitlePHitPerCent     INTEGER,"
              "   fTitlePDodgePerCent   INTEGER,   fTitlePCritPerCent    INTEGER,   fTitlePAvoidCritPerCent  INTEGER,"
              "   fTitlePBlockPerCent      INTEGER,   fTitlePAvoidBlockPerCent INTEGER);",
    .select = "SELECT * FROM tTitles",
    .replace = "REPLACE INTO tTitles(fTitleId,fTitleName,fTitleDesc,fTitleImg,fFSpanType,fTitleHP,fTitleSP,"
               "fTitleSpeed,fTitlePAttAck,fTitlePArmor,fTitleMAttAck,fTitleMArmor,fTitlePHit,fTitlePDodge,fTitlePCrit,"
               "fTitlePAvoidCrit,fTitlePBlock,fTitlePAvoidBlock,fFSpanTypePerCent,fTitleHPPerCent,fTitleSPPerCent,"
               "fTitleSpeedPerCent,fTitlePAttAckPerCent,fTitlePArmorPerCent,fTitleMAttAckPerCent,fTitleMArmorPerCent,"
               "fTitlePHitPerCent,fTitlePDodgePerCent,fTitlePCritPerCent,fTitlePAvoidCritPerCent,fTitlePBlockPerCent,"
               "fTitlePAvoidBlockPerCent) VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
};

const CachedTable kAchieveTable(kAchieveLayout);
// Serves loading only. Title rows are written together with the achievements, through
// kAchieveTable and its stamp.
const CachedTable kTitleTable(kTitleLayout);

// Has a clear statement, unlike the two tables above, because an answer replaces the whole list
// instead of adding to it.
const CachedTable kAwardTable({
    .file = kFile,
    .stampKey = "vx.rsp_achieve_award",
    .create = "CREATE TABLE IF NOT EXISTS tAwardList(   fIndex INTEGER PRIMARY KEY,   fNeedValue INTEGER,"
              "   fBoxId INTEGER);",
    .select = "SELECT * FROM tAwardList",
    .replace = "REPLACE INTO tAwardList(fIndex, fNeedValue, fBoxId) VALUES(?,?,?)",
    .clear = "DELETE FROM tAwardList;",
});

// The pair of bounds is the key, so two ranges that share just one bound remain separate rows.
const CachedTable kPlunderTable({
    .file = kFile,
    .stampKey = "vx.rsp_plunder_title",
    .create = "CREATE TABLE IF NOT EXISTS tPlunder(   fMin INTEGER,   fMax INTEGER,   fPlunderName TEXT,"
              "CONSTRAINT pKey PRIMARY KEY (fMin,fMax));",
    .select = "SELECT * FROM tPlunder",
    .replace = "REPLACE INTO tPlunder(fMin, fMax, fPlunderName) VALUES(?,?,?)",
    .clear = "DELETE FROM tPlunder;",
});

// Zero-based columns of the two span types in tTitles. The first span takes 1 + 13 columns, so the
// second starts at 4 + 14 = 18.
constexpr int kValueSpanColumn = 4;
constexpr int kPercentSpanColumn = 18;

// Puts the type first and then the attributes in kSpanColumnOrder, which readSpan() follows too.
// That order must match the columns of tTitles, or values land under the wrong attribute.
void bindSpan(SQLiteQuery& row, const Span& span)
{
    row << static_cast<int>(span.type);
    for (const auto attribute : kSpanColumnOrder)
        row << span.*attribute;
}

Span readSpan(const SQLiteResult& row, int column)
{
    // A stored type other than kPercentages is read as kValues, so an odd number in the file
    // cannot become an undefined type.
    Span span(row.getInt(column) == Span::kPercentages ? Span::kPercentages : Span::kValues);
    for (const auto attribute : kSpanColumnOrder)
        span.*attribute = row.getInt(++column);
    return span;
}

// writeRows() picks between the two overloads by the row's type. The values must follow the order
// of the names in the replace statement.
void bindRow(SQLiteQuery& row, const vx::obj_achieve& achieve)
{
    row << achieve.achieveid() << achieve.name() << achieve.desc() << achieve.image()
        << static_cast<int>(achieve.type()) << achieve.achievevalue() << achieve.neednum() << achieve.titleid();
}

void bindRow(SQLiteQuery& row, const vx::obj_title& title)
{
    row << title.titleid() << title.name() << title.desc() << title.image();
    bindSpan(row, Span(title.fightspan()));
    bindSpan(row, Span(title.fightspanpercent()));
}

// Creates the table if needed and runs one prepared statement for row after row. It stops at the
// first row that fails; an empty list succeeds.
template <class Rows>
bool writeRows(SQLiteDB& db, const CachedTable::Layout& layout, const Rows& rows)
{
    if (!db.exec(layout.create))
        return false;
    auto statement = db.query(layout.replace);
    return std::ranges::all_of(rows, [&](const auto& row) {
        // SQLite refuses new bindings on a statement that has been run and not reset.
        statement.reset();
        bindRow(statement, row);
        return statement.exec();
    });
}

// Builds the item for cached rows and server rows alike. The last four parameters are all int, so
// a swapped pair would still compile.
Achieve makeAchieve(int id, std::string_view name, std::string_view desc, std::string_view image, int type, int value,
                    int needNum, int titleId)
{
    Achieve achieve;
    achieve.setAchieveId(id);
    achieve.setAchieveName(name);
    achieve.setAchieveDesc(desc);
    achieve.setAchieveImage(image);
    achieve.setAchieveType(type);
    achieve.setAchieveValue(value);
    achieve.setNeedNum(needNum);
    achieve.setTitleId(titleId);
    return achieve;
}

Title makeTitle(int id, std::string_view name, std::string_view desc, std::string_view image, const Span& values,
                const Span& percentages)
{
    Title title;
    title.setTitleId(id);
    title.setTitleName(name);
    title.setTitleDesc(desc);
    title.setTitleImage(image);
    title.fightSpan = values;
    title.fightSpanPercent = percentages;
    return title;
}

// Suits requests whose only field to fill is the stamp. The achievement request starts from
// ownRequest() and names its stamp field differently, so initDefaultValue() builds it separately.
template <class Request>
void askForChanges(const CachedTable& table)
{
    Request request;
    request.set_updatetime(table.stamp());
    send(request);
}

} // namespace

bool VXGamePlayerAchieve::initDefaultValue()
{
    // The handlers are registered before the requests go out, so that an answer finds its handler
    // in place.
    handlers_.on(this, &VXGamePlayerAchieve::onRspAchieveDB);
    handlers_.on(this, &VXGamePlayerAchieve::onRspMyAchieve);
    handlers_.on(this, &VXGamePlayerAchieve::onRspUpDateMyAchieve);
    handlers_.on(this, &VXGamePlayerAchieve::onRspAchieveAward);
    handlers_.on(this, &VXGamePlayerAchieve::onRspTitle);
    handlers_.on(this, &VXGamePlayerAchieve::onRspPlunderTitle);
    handlers_.on(this, &VXGamePlayerAchieve::onRspAchieveAwardList);
    // The cached rows must be in memory first, because the achievement answer is merged into them.
    loadFromDb();

    auto request = ownRequest<vx::req_achieve>();
    request.set_lastupdatetime(kAchieveTable.stamp());
    send(request);
    askForChanges<vx::req_plunder_title>(kPlunderTable);
    send(ownRequest<vx::req_myachieve>());
    askForChanges<vx::req_achieve_award>(kAwardTable);
    return true;
}

bool VXGamePlayerAchieve::isComplete() const
{
    // Achievements and titles arrive in one answer and share a flag. A flag tells that the answer
    // came, even when its rows were then not taken over.
    return achievesLoaded_ && progressLoaded_ && plunderLoaded_ && awardsLoaded_;
}

void VXGamePlayerAchieve::loadFromDb()
{
    // Rows are appended without a look for duplicates, so the lists must be empty at this point.
    kTitleTable.load([this](const SQLiteResult& row) {
        titles_.push_back(makeTitle(row.getInt(0), row.getString(1), row.getString(2), row.getString(3),
                                    readSpan(row, kValueSpanColumn), readSpan(row, kPercentSpanColumn)));
    });
    kAchieveTable.load([this](const SQLiteResult& row) {
        achieves_.push_back(makeAchieve(row.getInt(0), row.getString(1), row.getString(2), row.getString(3),
                                        row.getInt(4), row.getInt(5), row.getInt(6), row.getInt(7)));
    });
    kPlunderTable.load([this](const SQLiteResult& row) {
        plunderTitles_.push_back({row.getInt(0), row.getInt(1), row.getString(2)});
    });
    kAwardTable.load([this](const SQLiteResult& row) {
        awards_.push_back({row.getInt(0), row.getInt(1), row.getInt(2)});
    });
    sortAwardList();
}

// getNextAwardNeedValue() and getAchieveCanDoCount() take award n from place n - 1, which holds
// when the list is sorted and its indices run from 1 without gaps.
void VXGamePlayerAchieve::sortAwardList()
{
    std::ranges::sort(awards_, {}, &Award::index);
}

const Achieve* VXGamePlayerAchieve::getAchieveItem(int achieveId) const
{
    return achieveIndex_.find(achieveId);
}

int VXGamePlayerAchieve::getAchieveItemCountByType(int type) const
{
    return static_cast<int>(std::ranges::count(achieves_, type, &Achieve::getAchieveType));
}

// The values come from the server, so both sums are made in 64 bits and saturated.
int VXGamePlayerAchieve::getAchieveTotalValue()
{
    // 0 also stands for not yet summed, so a call made before any rows are loaded does not fix the
    // total at 0.
    if (totalValue_ == 0) {
        std::int64_t sum = 0;
        for (const auto& achieve : achieves_)
            sum += achieve.getAchieveValue();
        totalValue_ = saturated(sum);
    }
    return totalValue_;
}

int VXGamePlayerAchieve::getFinishAchieveTotalValue() const
{
    std::int64_t sum = 0;
    for (const auto& record : progress_) {
        // A finished record whose achievement is not in the table adds nothing.
        if (const auto* achieve = record.isFinished() ? getAchieveItem(record.achieveId) : nullptr)
            sum += achieve->getAchieveValue();
    }
    return saturated(sum);
}

const Title* VXGamePlayerAchieve::getTitleItem(int titleId) const
{
    return titleIndex_.find(titleId);
}

void VXGamePlayerAchieve::reqUseTitle(int titleId)
{
    // titleId_ keeps its value until onRspTitle() reports success.
    auto request = ownRequest<vx::req_settitle>();
    request.set_titleid(titleId);
    send(request);
}

const Award* VXGamePlayerAchieve::getAchieveAwardItem(int index) const
{
    // Searches for the index itself rather than using it as a place in the list.
    return findRow(awards_, &Award::index, index);
}

int VXGamePlayerAchieve::getNextAwardNeedValue()
{
    const int count = static_cast<int>(awards_.size());
    if (nextAward_ > count)
        nextAward_ = kAllClaimed;
    // With 5 awards, kAllClaimed gives place 5, the last one, and index 3 reads awards_[2]. A
    // place below 1, as with an empty list, gives 0.
    const int place = nextAward_ == kAllClaimed ? count : nextAward_;
    return place >= 1 ? awards_[place - 1].needValue : 0;
}

int VXGamePlayerAchieve::getAchieveCanDoCount() const
{
    // Catches kAllClaimed, which is -1, and an index past the end, either of which would put the
    // iterator below outside the list.
    if (nextAward_ < 1 || nextAward_ > std::ssize(awards_))
        return 0;
    const int points = getFinishAchieveTotalValue();
    // With needs of 10, 20, 30 and 40, a next award of 2 and 30 points, awards 2 and 3 are reached
    // and the count is 2. Award 1 is skipped as already claimed.
    const auto isReached = [points](const Award& award) { return award.needValue <= points; };
    return static_cast<int>(std::count_if(awards_.begin() + (nextAward_ - 1), awards_.end(), isReached));
}

void VXGamePlayerAchieve::reqAchieveAward(int index)
{
    // nextAward_ does not move here but in onRspAchieveAward(), once the server has agreed.
    auto request = ownRequest<vx::req_myachieveaward>();
    request.set_index(index);
    send(request);
}

// Both bounds belong to the range, and the first match in list order wins where ranges overlap.
// The pointer leads into plunderTitles_, so it must not be kept: it dangles once
// onRspPlunderTitle() replaces the list.
const char* VXGamePlayerAchieve::getPlunderTitle(int value) const
{
    for (const auto& title : plunderTitles_) {
        if (title.min <= value && value <= title.max)
            return title.name.c_str();
    }
    return nullptr;
}

void VXGamePlayerAchieve::onRspAchieveDB(const vx::rsp_achieve& answer)
{
    achievesLoaded_ = true;
    // Succeeds only when both tables were written, since one stamp covers both. The titles are not
    // tried after the achievements have failed.
    const auto writeBoth = [&](SQLiteDB& db) {
        return writeRows(db, kAchieveLayout, answer.achieve()) && writeRows(db, kTitleLayout, answer.title());
    };
    // The rows count in memory also where the file cannot take them.
    kAchieveTable.write(answer.lastupdatetime(), writeBoth);
    // The answer carries changes, so rows are merged by id and those it does not mention stay.
    mergeRows(achieves_, &Achieve::getAchieveId, answer.achieve(), [](const auto& row) {
        return makeAchieve(row.achieveid(), row.name(), row.desc(), row.image(), row.type(), row.achievevalue(),
                           row.neednum(), row.titleid());
    });
    mergeRows(titles_, &Title::getTitleId, answer.title(), [](const auto& row) {
        return makeTitle(row.titleid(), row.name(), row.desc(), row.image(), Span(row.fightspan()),
                         Span(row.fightspanpercent()));
    });
}

void VXGamePlayerAchieve::onRspMyAchieve(const vx::rsp_myachieve& answer)
{
    progressLoaded_ = true;
    if (!GameComm::isMineAccount(answer.userid(), answer.playerid()))
        return;
    wearTitle(answer.titleid());
    // The field is optional; without it the present index stays.
    if (answer.has_awardindex())
        nextAward_ = answer.awardindex();
    mergeRows(progress_, &GamePlayerMyAchieve::achieveId, answer.achieveitems(), progressOf);
}

void VXGamePlayerAchieve::onRspUpDateMyAchieve(const vx::rsp_updatemyachieve& notice)
{
    RowIndex progress(progress_, &GamePlayerMyAchieve::achieveId);
    for (const auto& item : notice.achieveitems()) {
        // The record is merged before observers are told, so that they already find the
        // achievement finished when they ask for totals.
        progress.merge(progressOf(item));
        if (item.status() == vx::obj_myachieve_item::ACHIEVE_STATUS_FINISH)
            observers_.notify({AchieveEvent::kAchieveFinished, 0, item.achieveid()});
    }
}

void VXGamePlayerAchieve::onRspAchieveAward(const vx::rsq_myachieveaward& answer)
{
    if (!GameComm::isMineAccount(answer.userid(), answer.playerid()))
        return;
    // Without the second test, advanceAward() would turn kAllClaimed from -1 into 0.
    if (answer.result() == vx::rsq_myachieveaward::RESULT_OK && nextAward_ != kAllClaimed)
        advanceAward();
    // Refusals are reported too; observers tell them apart by the result.
    observers_.notify({AchieveEvent::kAwardClaimed, answer.result(), 0});
}

void VXGamePlayerAchieve::advanceAward()
{
    // Looked up before nextAward_ moves on, so that the event carries the award just claimed. An
    // index that names no award skips the event but still advances.
    if (const auto* claimed = getAchieveAwardItem(nextAward_)) {
        auto attributes = CCUmeng::playerAttributes();
        CCUmeng::setAttrAchieve(attributes, claimed->needValue);
        CCUmeng::event("vxev_recieve_archieve", attributes);
    }
    // With 5 awards, 4 becomes 5 and 5 becomes kAllClaimed.
    nextAward_ = nextAward_ < std::ssize(awards_) ? nextAward_ + 1 : kAllClaimed;
}

void VXGamePlayerAchieve::onRspTitle(const vx::rsq_settitle& answer)
{
    // A refusal leaves the worn title as it is, but observers get the event either way.
    if (answer.result() == vx::rsq_settitle::RESULT_OK)
        wearTitle(answer.titleid());
    observers_.notify({AchieveEvent::kTitleSet, answer.result(), answer.titleid()});
}

void VXGamePlayerAchieve::wearTitle(int titleId)
{
    // Stored before the figure is told to update, so that a look at getCurTitleId() from there
    // finds the new title.
    titleId_ = titleId;
    screens::ownFigure().onUpdateTitleSprite();
}

void VXGamePlayerAchieve::onRspPlunderTitle(const vx::rsp_plunder_title& answer)
{
    plunderLoaded_ = true;
    const auto bind = [](SQLiteQuery& row, const vx::obj_plunder_title& title) {
        row << title.minval() << title.maxval() << title.title();
    };
    // Unlike the achievements, these rows enter memory only when replaceAll() succeeds; otherwise
    // the earlier ranges stay.
    if (!kPlunderTable.replaceAll(answer.updatetime(), answer.titles(), bind))
        return;
    plunderTitles_.clear();
    for (const auto& title : answer.titles())
        plunderTitles_.push_back({title.minval(), title.maxval(), title.title()});
}

void VXGamePlayerAchieve::onRspAchieveAwardList(const vx::rsp_achieve_award& answer)
{
    awardsLoaded_ = true;
    // The stamp is optional in this answer, and its absence is passed on as nullopt rather than as
    // a made-up time.
    const auto stamp = answer.has_updatetime() ? std::optional(answer.updatetime()) : std::nullopt;
    const auto bind = [](SQLiteQuery& row, const vx::obj_achieve_award& award) {
        row << award.index() << award.needachievevalue() << award.boxid();
    };
    if (!kAwardTable.replaceAll(stamp, answer.awards(), bind))
        return;
    // Reached only after replaceAll() succeeded, so a failure leaves the earlier awards usable.
    awards_.clear();
    mergeRows(awards_, &Award::index, answer.awards(), [](const auto& award) {
        return Award{award.index(), award.needachievevalue(), award.boxid()};
    });
    // The order of the answer is not relied on; places must match the indices again before the
    // next look-up.
    sortAwardList();
}
