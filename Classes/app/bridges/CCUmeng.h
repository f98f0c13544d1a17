#pragma once

// Reports usage events to the analytics SDK, and logs them. Each setter sets one key of an event's attributes.

#include "device/Analytics.h"

#include <functional>
#include <optional>
#include <string>

class CCUmeng {
public:
    using Attributes = umeng::Attributes;

    // What the events tell of the game. The model, which lies above, sets it.
    struct Source {
        std::function<int()> playerLevel;
        // The name of the server last played on; none when it is not known.
        std::function<std::optional<std::string>()> serverName;
        std::function<int()> mapId;
    };
    static void setSource(Source from);

    static void event(std::string_view id, const char* label = nullptr);
    static void event(std::string_view id, const Attributes& attributes, int counter = 0);

    // The server and the player's level, which nearly every event carries.
    static Attributes playerAttributes();
    // Due before every exit and every return to the login scene.
    static void signOffAndEnd();

    static void setAttrPlayerLv(Attributes& attributes);
    static void setAttrServerId(Attributes& attributes);
    static void setAttrMapId(Attributes& attributes);
    static void setAttrChannel(Attributes& attributes);
    static void setAttrPetLv(Attributes& attributes, int level);
    static void setAttrPetId(Attributes& attributes, int petId);
    static void setAttrGemId(Attributes& attributes, int gemId);
    static void setAttrEquipType(Attributes& attributes, int type);
    static void setAttrArticleId(Attributes& attributes, int articleId);
    static void setAttrMarryGrade(Attributes& attributes, int grade);
    static void setAttrAchieve(Attributes& attributes, int points);
    static void setAttrOnlineIndex(Attributes& attributes, int index);
    static void setAttrBlessCnt(Attributes& attributes, int count);
    static void setAttrTeamPlayerCnt(Attributes& attributes, int count);
    static void setAttrMonsterGroupId(Attributes& attributes, int groupId);
    static void setAttrCdkeyStr(Attributes& attributes, std::string_view code);
};
