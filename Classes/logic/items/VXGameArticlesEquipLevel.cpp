/*
 * Copies the level and star entries of an equipment record into plain structs. Assignment replaces
 * texts and items but overwrites a number only if the record carries it: a row with pricecoin 500
 * keeps 500 when the new record has no price. For a clean row, assign to a newly made struct.
 */
#include "logic/items/VXGameArticlesEquipLevel.h"

#include "proto/obj_articlesequip.pb.h"

VXGameArticlesEquipLevel& VXGameArticlesEquipLevel::operator=(const vx::obj_equip_level& record)
{
    cleardata();
    if (record.has_lv())
        lv = record.lv();
    name = record.name();
    desc = record.desc();
    color = record.color();
    image = record.image();
    if (record.has_pricecoin())
        pricecoin = record.pricecoin();
    if (record.has_pricegold())
        pricegold = record.pricegold();
    if (record.has_initfightspan())
        initialSpan = record.initfightspan();
    items = toArticleItems(record.itemlist());
    return *this;
}

// Leaves lv, both prices and initialSpan untouched, which is what lets them outlast an assignment.
void VXGameArticlesEquipLevel::cleardata()
{
    for (auto* text : {&name, &desc, &color, &image})
        text->clear();
    items.clear();
}

VXGameArticlesEquipUpstar& VXGameArticlesEquipUpstar::operator=(const vx::obj_equip_upstar& record)
{
    if (record.has_lv())
        lv = record.lv();
    if (record.has_bl())
        bl = record.bl();
    if (record.has_succbl())
        succbl = record.succbl();
    if (record.has_pricecoin())
        pricecoin = record.pricecoin();
    if (record.has_pricegold())
        pricegold = record.pricegold();
    items = toArticleItems(record.itemlist());
    return *this;
}
