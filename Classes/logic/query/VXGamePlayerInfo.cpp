/*
 * Turns a player query answer into plain structs that the screens can read after the message is
 * gone. The constructor copies the role's figures, then passes each pet and each piece of
 * equipment on to the method that adds it. Equipment is built in two steps: the article id fixes
 * the part, then setEquipData parses the extra bytes.
 */
#include "logic/query/VXGamePlayerInfo.h"

#include "gamebase/Articles.h"
#include "gamebase/Rows.h"
#include "proto/msg_query_info.pb.h"
#include "proto/obj_myequip.pb.h"

namespace {

constexpr int kKindsPerClass = 100;
constexpr int kLastPartWithLevel = 5;

// Equipment 50xxyyyy and ornaments 51xxyyyy both give xx.
int partIndexOf(int articleId)
{
    // For 51030001 the kind 5103 less 5000 leaves 103, which the next line brings down to 3, the
    // same as for 50030001.
    const int part = article::kindOf(articleId) - article::kEquipClass * kKindsPerClass;
    return part > kKindsPerClass ? part - kKindsPerClass : part;
}

} // namespace

VXGamePlayerEquipInfo::VXGamePlayerEquipInfo(int id) : articleId(id), partIndex(partIndexOf(id)) {}

void VXGamePlayerEquipInfo::setEquipData(const std::string& bytes)
{
    data = createArticlesData(articleId);
    if (data)
        data->parseFromString(bytes);
    // The same bytes are read a second time, now for the level. Parts above 5, or bytes that don't
    // parse, keep the level of 1.
    if (vx::obj_myequip record; partIndex <= kLastPartWithLevel && record.ParseFromString(bytes))
        level = record.equiplv();
}

VXGamePlayerInfo::VXGamePlayerInfo(const vx::rsp_query_player& answer)
{
    const auto& role = answer.playerattr();
    userId = role.targetuserid();
    playerId = role.targetplayerid();
    setNickName(role.nickname());
    sex = role.sexy();
    phyle = role.phyle();
    level = role.level();
    fightValue = role.fightvalue();
    span = role.fightspan();
    titleId = role.titleid();
    feilv = role.feilv();
    if (answer.has_querytype())
        queryType = answer.querytype();

    for (const auto& pet : answer.pets())
        addPetData(pet);
    for (const auto& piece : answer.equipments())
        appendEquip(piece);
    // Sized before the loop, because setSkill drops a skill whose index is past the end.
    setSkillCount(answer.skills_size());
    for (int i = 0; i < answer.skills_size(); ++i)
        setSkill(i, answer.skills(i).skillid(), answer.skills(i).skilllv());
}

void VXGamePlayerInfo::setSkill(int index, int skillId, int skillLevel)
{
    if (auto* skill = rowAt(skills, index))
        *skill = {skillId, skillLevel};
}

void VXGamePlayerInfo::addPetData(const vx::obj_query_pet& record)
{
    auto& pet = pets.emplace_back();
    pet.petId = record.petid();
    pet.level = record.level();
    pet.quality = record.quality();
    pet.setPetNickName(record.nickname());
    pet.setPetOwnerName(record.ownername());
    pet.fightValue = record.fightvalue();
    pet.span = record.totalspan();
    pet.wuxing = record.wuxing();
    pet.feilv = record.feilv();
    // Stops at the shorter of the two: of ten skills the first eight are kept, and three skills
    // leave five slots empty.
    for (int i = 0; i < record.passiveskill_size() && i < VXGamePlayerPetInfo::kPassiveSkillCount; ++i)
        pet.passiveSkills[i] = {record.passiveskill(i).skillid(), record.passiveskill(i).skilllv()};
}

void VXGamePlayerInfo::appendEquip(const vx::obj_query_equip& record)
{
    // An article id of 0 still adds an entry, so indexes match those of the answer; its data stays
    // null.
    auto& piece = equipment.emplace_back(record.articlesid());
    if (piece.articleId != 0)
        piece.setEquipData(record.extdata());
}
