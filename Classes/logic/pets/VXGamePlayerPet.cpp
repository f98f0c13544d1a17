/*
 * Keeps the role's pets in step with the server. Handlers are registered first, then the pets, the
 * rules and the attribute table are requested, and the module is complete once all three have
 * answered. An operation changes nothing here until its successful answer comes, which is applied
 * before the observers hear of it. Pets are held by pointer, so they stay put while the list
 * grows, and positions_ must be rebuilt whenever the list changes. The attribute rows stay in the
 * file and are read one at a time.
 */
#include "logic/pets/VXGamePlayerPet.h"

#include "app/bridges/CCUmeng.h"
#include "gamebase/CachedTable.h"
#include "gamebase/GameComm.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/Requests.h"
#include "gamebase/Rows.h"
#include "gamebase/Saturated.h"
#include "gamebase/Screens.h"
#include "gamebase/Text.h"
#include "logic/battle/VXGameMonsterMgr.h"
#include "logic/guide/VXGameGuideMgr.h"
#include "logic/items/VXGamePlayerBag.h"
#include "proto/msg_pet.pb.h"

namespace {

const RegisterDataModule<VXGamePlayerPet> kPrototype;

// The result code is added to this: a result of 3 shows text 223.
constexpr TextId kResultTexts{220};
constexpr int kUpStarTab = 2005;
constexpr int kCultivateTab = 2007;
constexpr int kStarStoneClass = 35;
// Plus the class of the pet's monster type.
constexpr int kBreedingArticles = 10150003;

constexpr char kFile[] = "pet.db";
constexpr char kSelectSpan[] = "select * from tPet where fPetId = ? and fPetLv = ?";

// The key of kind and level lets REPLACE overwrite a row that the server sends again. There is no
// select here, since getPetFightSpan reads single rows with kSelectSpan.
const CachedTable kSpanTable({
    .file = kFile,
    .stampKey = "vx.rsp_pet_fightspan",
    .create = "CREATE TABLE IF NOT EXISTS tPet(fPetId            INTEGER,fPetLv            INTEGER,"
              "fSpanType         INTEGER,fPetHP            INTEGER,fPetSP            INTEGER,"
              "fPetSpeed         INTEGER,fPetPAttAck       INTEGER,fPetPArmor        INTEGER,"
              "fPetMAttAck       INTEGER,fPetMArmor        INTEGER,fPetPHit          INTEGER,"
              "fPetPDodge        INTEGER,fPetPCrit         INTEGER,fPetPAvoidCrit    INTEGER,"
              "fPetPBlock        INTEGER,fPetPAvoidBlock   INTEGER,CONSTRAINT pKey PRIMARY KEY (fPetId,fPetLv));",
    .replace = "REPLACE INTO tPet(fPetId,fPetLv,fSpanType,fPetHP,fPetSP,fPetSpeed,fPetPAttAck,fPetPArmor,fPetMAttAck,"
               "fPetMArmor,fPetPHit,fPetPDodge,fPetPCrit,fPetPAvoidCrit,fPetPBlock,fPetPAvoidBlock) "
               "VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
});

using Span = VXGameFightAttrSpan;
// Follows fPetId (0) and fPetLv (1); the attributes start at column 3.
constexpr int kSpanTypeColumn = 2;

// Binds in the column order of the replace statement, so kSpanColumnOrder has to agree with the
// columns named there and in the create statement.
void bindSpan(SQLiteQuery& row, const vx::rsp_pet_fightspan::obj_pet_fightspan& entry)
{
    const Span span(entry.span());
    row << entry.petid() << entry.lv() << static_cast<int>(span.type);
    for (const auto attribute : kSpanColumnOrder)
        row << span.*attribute;
}

Span readSpan(const SQLiteResult& row)
{
    int column = kSpanTypeColumn;
    // A stored type other than kPercentages is read as plain values.
    Span span(row.getInt(column) == Span::kPercentages ? Span::kPercentages : Span::kValues);
    // The column is advanced before each read, so the first attribute comes from column 3, just
    // after the type.
    for (const auto attribute : kSpanColumnOrder)
        span.*attribute = row.getInt(++column);
    return span;
}

struct OperationEvent {
    vx::petoperate_type operation;
    const char* id;
};

// An operation without an entry here is carried out as usual but reports no event.
constexpr OperationEvent kOperationEvents[] = {
    {vx::PETOPERATE_TYPE_RELEASE, "vxev_pet_drop"},       {vx::PETOPERATE_TYPE_FIGHT, "vxev_pet_setfight"},
    {vx::PETOPERATE_TYPE_UP_STAR, "vxev_pet_upstar"},     {vx::PETOPERATE_TYPE_LEARN_SKILL, "vxev_pet_learn_skill"},
    {vx::PETOPERATE_TYPE_RENAME, "vxev_pet_rename"},      {vx::PETOPERATE_TYPE_BREED, "vxev_pet_breed"},
    {vx::PETOPERATE_TYPE_UP_SKILL, "vxev_pet_up_skill"},  {vx::PETOPERATE_TYPE_INHERIT, "vxev_pet_inherit"},
    {vx::PETOPERATE_TYPE_CALL_BACK, "vxev_pet_callback"},
};

void reportPetEvent(std::string_view id, int petId, int level)
{
    auto attributes = CCUmeng::playerAttributes();
    CCUmeng::setAttrPetId(attributes, petId);
    CCUmeng::setAttrPetLv(attributes, level);
    CCUmeng::event(id, attributes);
}

} // namespace

bool VXGamePlayerPet::initDefaultValue()
{
    // Registered before the requests go out, so that each answer finds its handler.
    handlers_.on(this, &VXGamePlayerPet::onRespPet);
    handlers_.on(this, &VXGamePlayerPet::rspPetOperate);
    handlers_.on(this, &VXGamePlayerPet::onRspPetSkillBookRule);
    handlers_.on(this, &VXGamePlayerPet::onRspPetUpStarData);
    reqPlayerPets();
    return true;
}

void VXGamePlayerPet::reqPlayerPets()
{
    send(ownRequest<vx::req_mypet>());
    send(ownRequest<vx::req_skill_book_mem>());

    // Reads no rows, but a corrupt file must be found before its stamp is sent.
    kSpanTable.load({});
    auto request = ownRequest<vx::req_pet_fightspan>();
    request.set_updatetime(kSpanTable.stamp());
    send(request);
}

void VXGamePlayerPet::reqPetOperate(int petSeqId, vx::petoperate_type operation,
                                    const std::vector<PetOperateArticles>& items,
                                    const std::optional<std::string>& nickname, int skillCellIndex, int inheritPetSeqId)
{
    auto request = ownRequest<vx::req_operate_pet>();
    request.set_petseqid(petSeqId);
    request.set_type(operation);
    // Optional fields are set only when given. Cell 0 is a real cell, which is why -1 stands for
    // none, while for the inheriting pet 0 does.
    if (nickname)
        request.set_nickname(*nickname);
    if (skillCellIndex != kNoSkillCell)
        request.set_skillcellindex(skillCellIndex);
    if (inheritPetSeqId != 0)
        request.set_inheritpetseqid(inheritPetSeqId);
    for (const auto& item : items) {
        auto& record = *request.add_item();
        record.set_bagindex(item.bagIndex);
        record.set_count(item.count);
    }

    // Noted now for the event that rspPetOperate reports, so that it carries the level from before
    // the operation.
    if (const auto* pet = findPetDataBySeqId(petSeqId)) {
        operatedPetId_ = pet->petid;
        operatedPetLevel_ = pet->level;
    }
    send(request);
}

void VXGamePlayerPet::onReqInHeirtCost(int sourceSeqId, int targetSeqId)
{
    auto request = ownRequest<vx::req_pet_inherit_price>();
    request.set_scrseqid(sourceSeqId);
    request.set_targetseqid(targetSeqId);
    send(request);
}

VXGamePetData* VXGamePlayerPet::getPetData(int index) const
{
    const auto* pet = rowAt(pets_, index);
    return pet ? pet->get() : nullptr;
}

VXGamePetData* VXGamePlayerPet::findPetDataBySeqId(int seqId) const
{
    // The quick way. A position that is out of range or now holds another pet fails the check, and
    // the list is searched instead.
    if (const auto found = positions_.find(seqId); found != positions_.end()) {
        if (auto* pet = ownedBy(rowAt(pets_, static_cast<int>(found->second))); pet && pet->petseqid == seqId)
            return pet;
    }
    const auto* pet = findRow(pets_, &VXGamePetData::petseqid, seqId);
    return pet ? pet->get() : nullptr;
}

void VXGamePlayerPet::indexPets()
{
    positions_.clear();
    for (std::size_t position = 0; position < pets_.size(); ++position) {
        // If two pets shared an id, the first would keep the entry, since try_emplace does not
        // overwrite.
        if (pets_[position])
            positions_.try_emplace(pets_[position]->petseqid, position);
    }
}

VXGamePetData* VXGamePlayerPet::getFightPet() const
{
    // An empty list gives null, and so does one whose highest fight value is negative.
    const auto best = std::ranges::max_element(pets_, {}, &VXGamePetData::fightvalue);
    return best != pets_.end() && (*best)->fightvalue >= 0 ? best->get() : nullptr;
}

void VXGamePlayerPet::erasePetBySeqId(int seqId)
{
    // This destroys the pet, so pointers to it from the look-ups must not be used afterwards. The
    // pets behind it move up, hence the new index.
    std::erase_if(pets_, [seqId](const auto& pet) { return pet->petseqid == seqId; });
    indexPets();
}

void VXGamePlayerPet::clearAllPetStatus()
{
    for (const auto& pet : pets_)
        pet->status = 0;
}

const VXGamePetSkillUpRule* VXGamePlayerPet::getPetSkillUpRule(int bookLevel) const
{
    return findRow(skillUpRules_, &VXGamePetSkillUpRule::booklv, bookLevel);
}

int VXGamePlayerPet::getPetUpStarExp(int star) const
{
    const auto* rule = findRow(starRules_, &VXGamePetStarRule::star, star);
    return rule ? rule->needexp : 0;
}

int VXGamePlayerPet::getIncreaseFactor(int star) const
{
    // Stars count from 1 and the array from 0: star 3 reads element 2, while stars 0 and 10 give
    // 0.
    return star >= 1 && star <= std::ssize(increaseFactors_) ? increaseFactors_[star - 1] : 0;
}

std::optional<VXGameFightAttrSpan> VXGamePlayerPet::getPetFightSpan(int level, int petId) const
{
    SQLiteDB db;
    if (!db.open(GameComm::getDBFilePath(kFile)))
        return std::nullopt;
    auto statement = db.query(kSelectSpan);
    // The statement wants the kind before the level, the reverse of this method's parameters.
    statement << petId << level;
    auto row = statement.query();
    // Nothing comes back both when the file cannot be opened and when it has no row for that kind
    // and level.
    return row.fetch_row() ? std::optional(readSpan(row)) : std::nullopt;
}

bool VXGamePlayerPet::petCanUpStar(int index) const
{
    const auto* pet = getPetData(index);
    if (!pet || !VXGameGuideMgr::getInstence()->isOpenTabId(kUpStarTab) || pet->quality == VXGamePetData::kMaxQuality)
        return false;
    // A single article of the class will do; neither its count nor the pet's star experience is
    // looked at.
    return std::ranges::any_of(roleData<VXGamePlayerBag>().filledCells(), [](const bagItems& cell) {
        return article::classOf(cell.articleId) == kStarStoneClass;
    });
}

bool VXGamePlayerPet::petCanCultivate(int index) const
{
    const auto* pet = getPetData(index);
    if (!pet || !VXGameGuideMgr::getInstence()->isOpenTabId(kCultivateTab) || !pet->isPetCanNurture())
        return false;
    const auto* type = VXGameMonsterMgr::getInstance()->findMonsterType(pet->petid);
    // The article depends on the monster class: class 2 needs one of 10150005. The sum is made in
    // 64 bits and then limited to an int.
    return type && GameComm::JudgeArticlesIsEoungh(
                       std::array{articleItem{saturated(std::int64_t{kBreedingArticles} + type->monsterClass), 1}});
}

void VXGamePlayerPet::onRespPet(const vx::rsp_mypet& answer)
{
    if (!GameComm::isMineAccount(answer.userid(), answer.playerid()))
        return;
    // Merges by sequence id: known pets are updated in place, new ones appended, and pets that the
    // answer does not mention are kept.
    RowIndex pets(pets_, &VXGamePetData::petseqid);
    for (const auto& record : answer.pets()) {
        auto* pet = ownedBy(pets.find(record.petseqid()));
        if (!pet) {
            auto added = std::make_unique<VXGamePetData>();
            // Set before the append because the index is keyed by this id; update fills in the
            // rest below.
            added->petseqid = record.petseqid();
            pet = pets.append(std::move(added)).get();
            // Pets that arrive while the module is still loading are not newly gained, so they
            // report no event. The values come from the record because the pet itself is not
            // filled yet.
            if (isComplete())
                reportPetEvent("vxev_pet_add", record.petid(), record.level());
        }
        pet->update(record);
    }
    // The index and the complete flag come first, so that the guide and the observers can already
    // look up the new pets.
    indexPets();
    setComplete();
    screens::guide().createPetBuZhenGuide();
    listObservers_.notify(answer);
}

void VXGamePlayerPet::rspPetOperate(const vx::rsp_operate_pet& answer)
{
    // Closed before the result is examined, so a refusal does not leave the dialog up.
    screens::closeWait();
    const bool succeeded = answer.result() == vx::rsp_operate_pet::RESULT_OK;
    // The server's own tip is shown only on success; a failure shows the text for its code.
    screens::tip(succeeded && answer.has_tip() ? answer.tip() : text(kResultTexts + answer.result()));
    if (!succeeded)
        return;

    // Uses what reqPetOperate noted, since a released pet's level could no longer be looked up
    // once the answer is applied.
    if (const auto* event = findRow(kOperationEvents, &OperationEvent::operation, answer.type()))
        reportPetEvent(event->id, operatedPetId_, operatedPetLevel_);
    applyOperation(answer);
    operationObservers_.notify(answer);
}

void VXGamePlayerPet::applyOperation(const vx::rsp_operate_pet& answer)
{
    // These two take the pet away from the role, so the record serves only to name it, and just
    // the first one is read.
    if (answer.type() == vx::PETOPERATE_TYPE_RELEASE || answer.type() == vx::PETOPERATE_TYPE_CALL_BACK) {
        if (!answer.pets().empty())
            erasePetBySeqId(answer.pets(0).petseqid());
        return;
    }
    RowIndex pets(pets_, &VXGamePetData::petseqid);
    for (const auto& record : answer.pets()) {
        // Unlike onRespPet, this does not add a pet that the list lacks; its record is skipped.
        if (auto* pet = ownedBy(pets.find(record.petseqid())))
            pet->update(record);
    }
}

void VXGamePlayerPet::onRspPetSkillBookRule(const vx::rsp_skill_book_mem& answer)
{
    // One answer brings both the book rules and the star rules, so one flag covers them.
    rulesReceived_ = true;
    for (const auto& rule : answer.item())
        skillUpRules_.push_back({rule.booklv(), rule.upexp(), rule.articlesid(), rule.count()});
    for (const auto& rule : answer.staritem())
        starRules_.push_back({rule.star(), rule.needexp()});
}

void VXGamePlayerPet::onRspPetUpStarData(const vx::rsp_pet_fightspan& answer)
{
    spansReceived_ = true;
    // Limited to the 9 elements of the array: of 12 factors the first 9 are taken, and with 5 the
    // last four elements keep their values.
    const auto factorCount = std::min<std::size_t>(answer.increasefactor_size(), increaseFactors_.size());
    std::copy_n(answer.increasefactor().begin(), factorCount, increaseFactors_.begin());

    // Passed as an optional, so that an answer without a time is not mistaken for one stamped 0.
    const auto stamp = answer.has_updatetime() ? std::optional(answer.updatetime()) : std::nullopt;
    kSpanTable.merge(stamp, answer.obj(), bindSpan);
}
