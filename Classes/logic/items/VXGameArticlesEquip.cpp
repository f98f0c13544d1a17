/*
 * Parses equipment records into a template's lookup lists and into the state of one owned piece.
 * The template keeps the parsed record beside lists of strengthening levels, star levels and
 * sockets that it builds from it. An owned piece stores its own levels, fight value, sockets and
 * gem bonus; for its name, description, image and attributes it finds the template by article id
 * and takes the row for its strengthening level. Without such a row it falls back to the base
 * class or to its own span.
 */
#include "logic/items/VXGameArticlesEquip.h"

#include "gamebase/Rows.h"
#include "gamebase/gm_articles/GameArticlesMgr.h"
#include "proto/obj_articlesequip.pb.h"
#include "proto/obj_myequip.pb.h"

VXGameArticlesEquip::VXGameArticlesEquip() = default;
VXGameArticlesEquip::~VXGameArticlesEquip() = default;

bool VXGameArticlesEquip::setExtendData(const std::string& bytes)
{
    auto record = std::make_unique<vx::obj_articles_equip>();
    if (!record->ParseFromString(bytes))
        return false;
    // The record is replaced only after a successful parse, so bytes that fail leave the old
    // record and lists in use.
    record_ = std::move(record);

    // This ends the life of the old rows: pointers that GetEquipLevel and its siblings gave out
    // earlier must not be used afterwards.
    levels_.clear();
    // Each row is assigned to a fresh element, so a number that the record lacks reads as 0
    // instead of a value from an older row.
    for (const auto& level : record_->levellist())
        levels_.emplace_back() = level;
    stars_.clear();
    for (const auto& star : record_->upstarlist())
        stars_.emplace_back() = star;
    holes_.clear();
    for (const auto& hole : record_->holelist())
        holes_.push_back({hole.holeid(), hole.openlv(), hole.needbuy(), hole.pricecoin(), hole.pricegold()});
    return true;
}

std::unique_ptr<GamePlayerArticlesData> VXGameArticlesEquip::createPlayerData() const
{
    return std::make_unique<VXGamePlayerArticlesEquipData>();
}

const VXGameArticlesEquipLevel* VXGameArticlesEquip::GetEquipLevel(int level) const
{
    return findRow(levels_, &VXGameArticlesEquipLevel::lv, level);
}

const VXGameArticlesEquipUpstar* VXGameArticlesEquip::GetEquipUpStar(int level) const
{
    return findRow(stars_, &VXGameArticlesEquipUpstar::lv, level);
}

const VXGameArticlesEquipHole* VXGameArticlesEquip::GetEquipHole(int holeId) const
{
    return findRow(holes_, &VXGameArticlesEquipHole::holeid, holeId);
}

int VXGameArticlesEquip::getPhyle() const
{
    return record_ ? record_->phyle() : 0;
}

int VXGameArticlesEquip::getMaxLv() const
{
    return record_ ? record_->maxlv() : 0;
}

int VXGameArticlesEquip::getMaxStarLv() const
{
    return record_ ? record_->maxstarlv() : 0;
}

bool VXGamePlayerArticlesEquipData::parseFromString(const std::string& bytes)
{
    vx::obj_myequip record;
    if (!record.ParseFromString(bytes))
        return false;
    // Numbers that the bytes lack keep their values: a record with just a star level leaves level_
    // and fightValue_ alone.
    if (record.has_equiplv())
        level_ = record.equiplv();
    if (record.has_starlv())
        stars_ = record.starlv();
    if (record.has_fightvalue())
        fightValue_ = record.fightvalue();

    // Sockets are replaced as a whole, so a record that lists none leaves the piece with none.
    holes_.clear();
    for (const auto& hole : record.holelist())
        holes_.push_back({hole.holeid(), hole.status(), hole.articlesid()});
    suitSpan_.reset();
    if (record.has_extentspan())
        suitSpan_.emplace(record.extentspan());
    if (record.has_desc())
        suitDesc_ = record.desc();
    return true;
}

std::string VXGamePlayerArticlesEquipData::getName() const
{
    const auto* step = levelRecord();
    return step ? step->name : GamePlayerArticlesData::getName();
}

std::string VXGamePlayerArticlesEquipData::getDesc() const
{
    const auto* step = levelRecord();
    return step ? step->desc : GamePlayerArticlesData::getDesc();
}

std::string VXGamePlayerArticlesEquipData::getImage() const
{
    const auto* step = levelRecord();
    return step ? step->image : GamePlayerArticlesData::getImage();
}

// The pointer leads into the template's level row or into this object, and lasts no longer than
// its owner keeps it.
const VXGameFightAttrSpan* VXGamePlayerArticlesEquipData::getFightSpan() const
{
    const auto* step = levelRecord();
    return step ? &step->initialSpan : &span_;
}

const VXGameArticlesEquipLevel* VXGamePlayerArticlesEquipData::levelRecord() const
{
    const auto* equip = findTemplate<VXGameArticlesEquip>(articlesId);
    return equip ? equip->GetEquipLevel(level_) : nullptr;
}

const VXGameArticlesEquipUpstar* VXGamePlayerArticlesEquipData::starRecord() const
{
    const auto* equip = findTemplate<VXGameArticlesEquip>(articlesId);
    return equip ? equip->GetEquipUpStar(stars_) : nullptr;
}

const VXGamePlayerArticlesEquipData::Hole* VXGamePlayerArticlesEquipData::getHoleItem(int index) const
{
    return rowAt(holes_, index);
}

int VXGamePlayerArticlesEquipData::getInlayStone(int index) const
{
    const auto* hole = getHoleItem(index);
    return hole ? hole->gemId : 0;
}

int VXGamePlayerArticlesEquipData::getInlayStatus(int index) const
{
    const auto* hole = getHoleItem(index);
    return hole ? hole->status : kClosed;
}

int VXGamePlayerArticlesEquipData::getInlayHoleOpenCount() const
{
    return static_cast<int>(std::ranges::count_if(holes_, [](const Hole& hole) { return hole.status != kClosed; }));
}

bool VXGamePlayerArticlesEquipData::hashole() const
{
    // Positions past the end of holes_ read as kClosed, so with three sockets the indexes 3 and 4
    // simply do not match.
    for (int index = 0; index < kHoleCount; ++index) {
        if (getInlayStatus(index) == kFilled)
            return true;
    }
    return false;
}
