/*
 * Forwards usage events to the analytics SDK, writing each to the log first. What the events say
 * about the game comes from one shared set of callbacks that setSource() installs; callers pass
 * the other values in as numbers or text. The setters store everything as text under fixed keys.
 * Before a source is set, the level and map go out as "0" and the server key is left out.
 */
#include "app/bridges/CCUmeng.h"

#include "app/bridges/JavaBridges.h"
#include "engine/Log.h"

#include <utility>

namespace {

// Built on first use, so it exists even if called during static initialisation. Its callbacks
// start out empty, and calling an empty std::function throws, so each reader tests before it
// calls.
CCUmeng::Source& source()
{
    static CCUmeng::Source installed;
    return installed;
}

} // namespace

void CCUmeng::setSource(Source from)
{
    // Replaces all three callbacks together: one left empty in `from` goes back to its default.
    source() = std::move(from);
}

void CCUmeng::event(std::string_view id, const char* label)
{
    engine::log("eventId= {}, label = {}", id, label ? label : "(null)");
    umeng::MobClickCpp::event(id, label);
}

void CCUmeng::event(std::string_view id, const Attributes& attributes, int counter)
{
    engine::log("------------------------------\n eventId = {}", id);
    for (const auto& [key, value] : attributes)
        engine::log("key = {}, value = {}", key, value);
    umeng::MobClickCpp::event(id, attributes, counter);
}

// Starts from an empty set each time and returns it by value, so callers can add their own keys
// before event().
CCUmeng::Attributes CCUmeng::playerAttributes()
{
    Attributes attributes;
    setAttrServerId(attributes);
    setAttrPlayerLv(attributes);
    return attributes;
}

void CCUmeng::signOffAndEnd()
{
    umeng::MobClickCpp::profileSignOff();
    umeng::MobClickCpp::end();
}

void CCUmeng::setAttrPlayerLv(Attributes& attributes)
{
    attributes["player_lv"] = std::to_string(source().playerLevel ? source().playerLevel() : 0);
}

void CCUmeng::setAttrServerId(Attributes& attributes)
{
    // An unknown server adds no key at all, unlike the level and map, which fall back to 0.
    if (auto name = source().serverName ? source().serverName() : std::nullopt)
        attributes["server_id"] = std::move(*name);
}

void CCUmeng::setAttrMapId(Attributes& attributes)
{
    attributes["map_id"] = std::to_string(source().mapId ? source().mapId() : 0);
}

void CCUmeng::setAttrChannel(Attributes& attributes)
{
    // The key is set even when Java gives no answer; its value is then empty.
    attributes["channel_id"] = QvNativePhoneUtils::getChannel();
}

void CCUmeng::setAttrPetLv(Attributes& attributes, int level)
{
    attributes["pet_lv"] = std::to_string(level);
}

void CCUmeng::setAttrPetId(Attributes& attributes, int petId)
{
    attributes["pet_id"] = std::to_string(petId);
}

void CCUmeng::setAttrGemId(Attributes& attributes, int gemId)
{
    attributes["gem_id"] = std::to_string(gemId);
}

void CCUmeng::setAttrEquipType(Attributes& attributes, int type)
{
    attributes["equip_type"] = std::to_string(type);
}

void CCUmeng::setAttrArticleId(Attributes& attributes, int articleId)
{
    attributes["acticle_id"] = std::to_string(articleId);
}

void CCUmeng::setAttrMarryGrade(Attributes& attributes, int grade)
{
    attributes["marry_grade"] = std::to_string(grade);
}

void CCUmeng::setAttrAchieve(Attributes& attributes, int points)
{
    attributes["achieve_point"] = std::to_string(points);
}

void CCUmeng::setAttrOnlineIndex(Attributes& attributes, int index)
{
    attributes["online_index"] = std::to_string(index);
}

void CCUmeng::setAttrBlessCnt(Attributes& attributes, int count)
{
    attributes["bless_count"] = std::to_string(count);
}

void CCUmeng::setAttrTeamPlayerCnt(Attributes& attributes, int count)
{
    // A count of 0 is reported as "1", so no event tells of an empty team; 3 stays "3".
    attributes["player_cnt"] = std::to_string(count == 0 ? 1 : count);
}

void CCUmeng::setAttrMonsterGroupId(Attributes& attributes, int groupId)
{
    attributes["group_id"] = std::to_string(groupId);
}

void CCUmeng::setAttrCdkeyStr(Attributes& attributes, std::string_view code)
{
    attributes["cdkey_str"] = code;
}
