#pragma once

// The role's pets and what can be done to them, with the server's rules for skill books and stars and its table of
// attributes by kind and level ("pet.db").

#include "gamebase/GamePlayerData.h"
#include "gamebase/Handlers.h"
#include "gamebase/Observers.h"
#include "logic/pets/VXGamePetData.h"

#include <optional>
#include <unordered_map>

namespace vx {
class rsp_mypet;
class rsp_operate_pet;
class rsp_pet_fightspan;
class rsp_skill_book_mem;
enum petoperate_type : int;
} // namespace vx

// Items of one bag cell that an operation uses up.
struct PetOperateArticles {
    int bagIndex = 0;
    int count = 0;
};

struct VXGamePetSkillUpRule {
    int booklv = 0;
    int upexp = 0;
    int articlesid = 0;
    int count = 0;
};

struct VXGamePetStarRule {
    int star = 0;
    int needexp = 0;
};

class GamePlayerPet : public DataModule<GamePlayerPet> {
public:
    static constexpr std::string_view kTypeName = "DATA_PET";

    // The observers get each successful vx::rsp_operate_pet once it has been applied.
    Subscription appendObserver(Observer<vx::rsp_operate_pet> delegate)
    {
        return operationObservers_.add(std::move(delegate));
    }
    bool removeObserver(const GameDelegateBase* delegate) { return operationObservers_.remove(delegate); }

protected:
    ObserverList<vx::rsp_operate_pet> operationObservers_;
};

class VXGamePlayerPet : public DataModule<VXGamePlayerPet, GamePlayerPet> {
public:
    static constexpr int kNoSkillCell = -1;

    bool initDefaultValue() override;
    bool isComplete() const override { return GamePlayerPet::isComplete() && rulesReceived_ && spansReceived_; }

    // The caller shows the wait dialog; the answer closes it.
    void reqPetOperate(int petSeqId, vx::petoperate_type operation, const std::vector<PetOperateArticles>& items = {},
                       const std::optional<std::string>& nickname = std::nullopt, int skillCellIndex = kNoSkillCell,
                       int inheritPetSeqId = 0);
    // The caller handles the vx::rsp_pet_inherit_price.
    void onReqInHeirtCost(int sourceSeqId, int targetSeqId);

    // The look-ups give null when there is none. A pet stays where it is until it leaves the role.
    int getPetCnt() const { return static_cast<int>(pets_.size()); }
    VXGamePetData* getPetData(int index) const;
    VXGamePetData* findPetDataBySeqId(int seqId) const;
    // The first of those with the highest fight value.
    VXGamePetData* getFightPet() const;
    void erasePetBySeqId(int seqId);
    void clearAllPetStatus();

    const VXGamePetSkillUpRule* getPetSkillUpRule(int bookLevel) const;
    // Both 0 for an unknown star. The factor, for stars 1 to 9, is in percent.
    int getPetUpStarExp(int star) const;
    int getIncreaseFactor(int star) const;
    // Read from the file at each call.
    std::optional<VXGameFightAttrSpan> getPetFightSpan(int level, int petId) const;

    // For the badges: whether the bag holds what the pet at that index needs.
    bool petCanUpStar(int index) const;
    bool petCanCultivate(int index) const;

    // These observers get each vx::rsp_mypet once it has been applied.
    Subscription appendAddPetDelegate(Observer<vx::rsp_mypet> delegate)
    {
        return listObservers_.add(std::move(delegate));
    }
    void removeAddPetDelegate(const GameDelegateBase* delegate) { listObservers_.remove(delegate); }

private:
    void reqPlayerPets();
    void onRespPet(const vx::rsp_mypet& answer);
    void indexPets();
    void rspPetOperate(const vx::rsp_operate_pet& answer);
    void applyOperation(const vx::rsp_operate_pet& answer);
    void onRspPetSkillBookRule(const vx::rsp_skill_book_mem& answer);
    void onRspPetUpStarData(const vx::rsp_pet_fightspan& answer);

    std::vector<std::unique_ptr<VXGamePetData>> pets_;
    // Where each sequence id stood when the list last changed here; a position is checked before it is used. The
    // screens look up a pet for each head and row of the list.
    std::unordered_map<int, std::size_t> positions_;
    std::vector<VXGamePetSkillUpRule> skillUpRules_;
    std::vector<VXGamePetStarRule> starRules_;
    std::array<int, VXGamePetData::kMaxQuality> increaseFactors_{};
    bool rulesReceived_ = false;
    bool spansReceived_ = false;
    // The pet of the last request, as it was then.
    int operatedPetId_ = 0;
    int operatedPetLevel_ = 0;
    ObserverList<vx::rsp_mypet> listObservers_;
    Handlers handlers_;
};
