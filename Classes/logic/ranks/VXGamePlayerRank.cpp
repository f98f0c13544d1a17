/*
 * Keeps four rankings that come together in one answer. A request goes out when the module is set
 * up and again on onReqRankData, and the handler turns the rows into entries and then tells the
 * observer. Each entry stores its index in the list, from which the player's own place is worked
 * out.
 */
#include "logic/ranks/VXGamePlayerRank.h"

#include "gamebase/GameComm.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/Requests.h"
#include "gamebase/Rows.h"
#include "proto/msg_rank.pb.h"

namespace {

// Not used by name: constructing it at program start registers the module.
const RegisterDataModule<VXGamePlayerRank> kPrototype;

// append picks among these overloads by the row's type. The values follow the order of the
// struct's fields, with those of the base in the inner braces, so a change to the struct must be
// made here too.
VXGamePlayerRankPlayer entryOf(const vx::obj_rank_player& row, int position)
{
    return {{row.userid(), row.playerid(), row.nickname(), position}, row.level(), row.phyle(), row.fightvalue()};
}

VXGamePlayerRankPet entryOf(const vx::obj_rank_pet& row, int position)
{
    return {{row.nickname()}, row.quality(), row.level(), row.fightvalue(), row.ownername(), position};
}

VXGamePlayerRankDt entryOf(const vx::obj_dtrank& row, int position)
{
    return {row.userid(), row.playerid(), position, row.rank(), row.rightnum(), row.name(), row.level(), row.title()};
}

template <class Entry, class Rows>
void append(std::vector<Entry>& ranking, const Rows& rows)
{
    // Numbers from 0 at each call, so positions match the indexes only if the list was empty
    // before.
    for (int position = 0; position < rows.size(); ++position)
        ranking.push_back(entryOf(rows[position], position));
}

template <class Entry>
int placeOf(const Entry* entry)
{
    // The first entry, position 0, gives place 1, which leaves 0 free to mean not listed.
    return entry ? entry->position + 1 : 0;
}

template <class Entry>
int ownPlaceIn(const std::vector<Entry>& ranking)
{
    // Both ids must match for an entry to count as the player's own.
    const auto idsOf = [](const Entry& entry) { return std::pair(entry.userId, entry.playerId); };
    return placeOf(findRow(ranking, idsOf, std::pair(ownUserId(), ownPlayerId())));
}

} // namespace

bool VXGamePlayerRank::initDefaultValue()
{
    // Registered before the request is sent, so that the answer finds its handler.
    handlers_.on(this, &VXGamePlayerRank::onRspRankData);
    send(ownRequest<vx::req_rank_all>());
    return true;
}

void VXGamePlayerRank::clearData()
{
    byLevel_.clear();
    byFightValue_.clear();
    pets_.clear();
    quiz_.clear();
}

void VXGamePlayerRank::onReqRankData()
{
    // The answer is appended to the lists, so without this the old rows would stay in front of the
    // new ones.
    clearData();
    send(ownRequest<vx::req_rank_all>());
}

const VXGamePlayerRankPlayer* VXGamePlayerRank::getLevelRankItem(int index) const
{
    return rowAt(byLevel_, index);
}

const VXGamePlayerRankPlayer* VXGamePlayerRank::getFightValueRankItem(int index) const
{
    return rowAt(byFightValue_, index);
}

const VXGamePlayerRankPet* VXGamePlayerRank::getPetRankItem(int index) const
{
    return rowAt(pets_, index);
}

const VXGamePlayerRankDt* VXGamePlayerRank::getDtRankItem(int index) const
{
    return rowAt(quiz_, index);
}

int VXGamePlayerRank::getSelfLevelRank() const
{
    return ownPlaceIn(byLevel_);
}

int VXGamePlayerRank::getSelfFightValueRank() const
{
    return ownPlaceIn(byFightValue_);
}

int VXGamePlayerRank::getSelfPetRank() const
{
    // Pet entries are filled with the owner's name but no ids, so the name has to do for the
    // match.
    return placeOf(findRow(pets_, &VXGamePlayerRankPet::ownerName, ownPlayer().getNickname()));
}

int VXGamePlayerRank::getSlefDtRank() const
{
    return ownPlaceIn(quiz_);
}

void VXGamePlayerRank::onRspRankData(const vx::rsp_rank_all& answer)
{
    // Set even when the answer is for another account; in that case the lists stay as they are and
    // the observer hears nothing.
    setComplete();
    if (!GameComm::isMineAccount(answer.userid(), answer.playerid()))
        return;
    append(byLevel_, answer.playerlv());
    append(byFightValue_, answer.playerfv());
    append(pets_, answer.pet());
    append(quiz_, answer.dt());
    observer_.notify();
}
