/*
 * Copies a server record into an existing pet and tells whether breeding can still improve it. An
 * update overwrites the pet in place, so pointers to it stay good, and refills its skill cells one
 * by one through setPetSkill.
 */
#include "logic/pets/VXGamePetData.h"

#include "gamebase/Rows.h"
#include "proto/msg_pet.pb.h"

void VXGamePetData::update(const vx::obj_mypet& record)
{
    petid = record.petid();
    petseqid = record.petseqid();
    level = record.level();
    feilv = record.feilv();
    exp = record.exp();
    nextlvexp = record.nextlvexp();
    quality = record.quality();
    fightvalue = record.fightvalue();
    nextfightvalue = record.nextfightvalue();
    status = 0;
    nickname = record.nickname();
    span = record.span();
    cultivatespan = record.cultivatespan();
    maxbreed = record.maxbreed();
    starexp = record.starexp();
    wuxing = record.wuxing();
    inheritprice = record.inheritprice();
    primarycount = record.primarycount();
    midcount = record.midcount();
    highcount = record.highcount();
    soulcount = record.soulcount();

    // Emptied first, so that a cell the record does not list ends up closed and blank instead of
    // keeping its old skill.
    cleanPetSkill();
    for (int i = 0; i < record.cells_size(); ++i)
        setPetSkill(i, record.cells(i));
}

void VXGamePetData::setPetSkill(int position, const vx::obj_mypetskillcell& record)
{
    if (auto* cell = rowAt(cells, position))
        *cell = {position, record.skillid(), record.skilllv(), record.skillexp(), record.open()};
}

bool VXGamePetData::isPetCanNurture() const
{
    constexpr int kSkillPoints = 1; // cannot be bred
    // One attribute below its cap is enough: 40 gained of 50 gives true even when the others are
    // full.
    for (int number = 0; number < VXGameFightAttrSpan::kAttrCount; ++number) {
        if (number != kSkillPoints && cultivatespan.getFightAttr(number) < maxbreed.getFightAttr(number))
            return true;
    }
    return false;
}
