/*
 * Loads the table of place rewards from a local cache, then asks the server for it with the stamp
 * of that copy, and keeps the list of opponents. initDefaultValue sets up the handlers, fills
 * rewards_ from the cache and sends the request; onRspRankReward later replaces both the cache and
 * the list. Reward bytes are decoded by VXChallengeRewards, whether they come from the database or
 * from the answer. The challenge and purchase methods just send requests.
 */
#include "logic/arena/VXGamePlayerArena.h"

#include "gamebase/CachedTable.h"
#include "gamebase/Requests.h"
#include "gamebase/Rows.h"
#include "gamebase/VXGamePlayer.h"
#include "proto/msg_arena.pb.h"

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/wire_format_lite.h>

#include <cstdint>

namespace {

const RegisterDataModule<VXGamePlayerArena> kPrototype;

const CachedTable kTable({
    .file = "reward.db",
    .stampKey = "vx.rsp_arena",
    .create = "CREATE TABLE IF NOT EXISTS tReward(   fPlaceMin INTEGER,   fPlaceMax INTEGER,   fAward    BLOB);",
    .select = "SELECT * FROM tReward",
    .replace = "REPLACE INTO tReward(fPlaceMin, fPlaceMax, fAward) VALUES(?,?,?)",
    .clear = "DELETE FROM tReward;",
});

// The values go in the order of the placeholders in .replace: lowest place, highest place, award.
void bindRow(SQLiteQuery& row, const vx::obj_arena_reward& band)
{
    row << band.placemin() << band.placemax() << SQLiteBlob{band.reward()};
}

// Serves both purchases, whose requests differ in type but share the isconfirm field.
template <class Request>
void sendPurchase(bool confirm)
{
    auto request = ownRequest<Request>();
    request.set_isconfirm(confirm);
    send(request);
}

// The items of a serialised vx::obj_arena_reward::obj_reward that stand whole in front of the first fault. A failed
// parse of the record leaves a half-read item behind, with a field marked as read that the bytes cut off, so each
// item is read on its own here.
std::vector<articleItem> itemsBeforeTheFault(std::string_view bytes)
{
    using google::protobuf::internal::WireFormatLite;
    constexpr int kRewardItems = vx::obj_arena_reward::obj_reward::kRewarditemsFieldNumber;
    google::protobuf::io::CodedInputStream input(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                                 static_cast<int>(bytes.size()));
    std::vector<articleItem> items;
    // ReadTag gives 0 at the end of the bytes as well as at a tag it cannot read, so either ends
    // the loop with the items found so far.
    while (const std::uint32_t tag = input.ReadTag()) {
        // Other fields are stepped over, so an unknown field between two items does not cost the
        // second one.
        if (WireFormatLite::GetTagFieldNumber(tag) != kRewardItems ||
            WireFormatLite::GetTagWireType(tag) != WireFormatLite::WIRETYPE_LENGTH_DELIMITED) {
            if (!WireFormatLite::SkipField(&input, tag))
                break;
            continue;
        }
        std::uint32_t length = 0;
        std::string body;
        vx::obj_articlesitem item;
        // The length is compared with the whole input before the cast, as a value above the range
        // of int would turn negative. A length of 12 with 5 bytes left passes that test when the
        // input is longer, but then ReadString fails. The items before it are kept.
        if (!input.ReadVarint32(&length) || length > bytes.size() ||
            !input.ReadString(&body, static_cast<int>(length)) || !item.ParseFromString(body))
            break;
        items.push_back({item.articlesid(), item.count()});
    }
    return items;
}

} // namespace

VXArenaMember::VXArenaMember(const vx::obj_arena_player& record)
    : userId(record.userid()), playerId(record.playerid()),
      nickname(wholeCharacters(record.nickname(), GamePlayer::kMaxNicknameBytes)), sex(record.sexy()),
      phyle(record.phyle()), level(record.level()), fightValue(record.fightvalue()), place(record.place()),
      winCount(record.wincountor()), advanceReward{record.advancerewardid(), record.advancerewardcount()}
{
}

VXChallengeRewards::VXChallengeRewards(int placeMin, int placeMax, std::string_view rewardBytes)
    : placeMin_(placeMin), placeMax_(placeMax)
{
    initData(rewardBytes);
}

// Replaces the earlier items. Bytes that parse as a whole are converted directly; otherwise the
// items in front of the fault are used, which may be none.
void VXChallengeRewards::initData(std::string_view rewardBytes)
{
    vx::obj_arena_reward::obj_reward reward;
    rewards_ = SQLiteBlob{rewardBytes}.parseInto(reward) ? toArticleItems(reward.rewarditems())
                                                         : itemsBeforeTheFault(rewardBytes);
}

const articleItem* VXChallengeRewards::getRewards(int index) const
{
    return rowAt(rewards_, index);
}

bool VXGamePlayerArena::initDefaultValue()
{
    // The handlers are in place before the request goes out at the end.
    handlers_.on(this, &VXGamePlayerArena::onRspRankReward);
    handlers_.on(this, &VXGamePlayerArena::onRspArenaMember);
    clearRewardList();
    // Columns are read by number, so the SELECT must yield them in the order in which .create
    // declares them.
    kTable.load(
        [this](const SQLiteResult& row) { rewards_.emplace_back(row.getInt(0), row.getInt(1), row.getBlob(2).bytes); });

    vx::req_arena request;
    // The stamp belongs to the cached copy and tells the server how old it is.
    request.set_lastupdatetime(kTable.stamp());
    send(request);
    return true;
}

void VXGamePlayerArena::onReqArenaContent(int type)
{
    auto request = ownRequest<vx::req_arena_content>();
    request.set_type(type);
    send(request);
}

void VXGamePlayerArena::onReqChallenge(int targetUserId, int targetPlayerId)
{
    auto request = ownRequest<vx::req_arena_challenge>();
    request.set_targetuserid(targetUserId);
    request.set_targetplayerid(targetPlayerId);
    send(request);
}

void VXGamePlayerArena::onReqChallengeCount(bool confirm)
{
    sendPurchase<vx::req_arena_buychallenge>(confirm);
}

void VXGamePlayerArena::onReqCoolDown(bool confirm)
{
    sendPurchase<vx::req_arena_cooldown>(confirm);
}

const VXChallengeRewards* VXGamePlayerArena::getRewardItemByPlace() const
{
    // The role's place counts from 0 and the bands from 1: place 4 is looked up as 5 and fits a
    // band of 4 to 10, as both ends belong to it. The sum is made in 64 bits, so the largest int
    // does not overflow.
    const auto place = std::int64_t{ownRole().getArenaData().place} + 1;
    const auto holdsPlace = [place](const VXChallengeRewards& band) {
        return band.getPlaceMin() <= place && place <= band.getPlaceMax();
    };
    // The predicate stands in for a field here: the search is for a row for which it yields true.
    return findRow(rewards_, holdsPlace, true);
}

void VXGamePlayerArena::onRspRankReward(const vx::rsp_arena& answer)
{
    // The module counts as complete whatever becomes of the table. When replaceAll gives false,
    // the rewards loaded from the cache stay in use.
    setComplete();
    if (!kTable.replaceAll(answer.lastupdatetime(), answer.reward(), bindRow))
        return;
    clearRewardList();
    for (const auto& band : answer.reward())
        rewards_.emplace_back(band.placemin(), band.placemax(), band.reward());
}

void VXGamePlayerArena::onRspArenaMember(const vx::rsp_arena_challenge_list& answer)
{
    // Each answer replaces the whole list, which ends all earlier pointers to members. An empty
    // answer leaves it empty, and observers are still told.
    clearMemberList();
    for (const auto& record : answer.members())
        members_.emplace_back(record);
    observers_.notify(kMembersArrived);
}
