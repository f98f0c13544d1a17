#pragma once

// The static helpers that every part of the game uses. They keep no state, and give a neutral value when something
// that they read is missing.

#include "engine/Color.h"
#include "engine/Geometry.h"
#include "gamebase/Articles.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Node;
}
class DialogGuideLayer;
class SceneMain;

class GameComm {
public:
    GameComm() = delete;

    // Texts (gamebase/GameCommText.cpp)

    // The lines that `text` needs when an ASCII character is `unit` wide and any other twice that.
    static int CalTextLength(std::string_view text, int lineWidth, int unit);
    // The bytes at the start of `text` that fit between `startWidth` and `maxWidth`.
    static int TextCanUseLen(std::string_view text, int maxWidth, int startWidth, int fontSize);
    static int CalTextCount(std::string_view text);
    // Whether the text holds anything but ASCII.
    static bool checkText(std::string_view text);
    // A copy from malloc, for the caller to free.
    static char* mystrdup(const char* text);
    static int mystrcasecmp(std::string_view a, std::string_view b);
    // The number in front of the first comma.
    static int getAttribute(std::string_view text);
    static bool isGM(std::string_view name);
    // Splits at the first bar; without one, `second` stays as it was.
    static void decode3rdAccount(std::string_view text, std::string& first, std::string& second);
    static const char* getFontName() { return "fonts/FZY3JW.TTF"; }
    static int getDeviceType() { return 1; }
    // Reads "NC_red_green_blue"; any other text is white.
    static engine::Color getColor(std::string_view code);
    static int getSkillBgType(std::string_view iconName);
    static int getHeightByFigure(int figureType);
    static int getHeadBySexAndPhyle(int sex, int phyle);
    static bool getSexAndPhyle(int head, int& sex, int& phyle);
    static int getAttactTypeByPhyle(int phyle);
    static bool isSameMapMode(int mapIdA, int mapIdB);
    static std::string getQQNumber(int appId);

    struct ActionAnchors {
        std::vector<engine::Vec2> points;
        int value = 0; // the height of the head
    };
    // Nothing when the file is missing.
    static std::optional<ActionAnchors> parseAcitonAnchorPoint(const std::string& fileName);

    // The role and its items (logic/GameCommRole.cpp)

    static bool isMineAccount(int userId, int playerId);
    static int getMoveSyncFlag();
    // The server keeps the role's position while its move flag is 1; with any other flag the role reports its walk
    // paths, both as a walk starts and where it stops.
    static bool reportsWalkPaths();
    static int getMoveSpeed(int rideId);
    // Whether that player is on the current map.
    static bool checkWithMemberData(int userId, int playerId);
    static bool isNewServer();
    // Kind 1 is the guild title, 2 the master's, 3 the partner's.
    static std::string getRelationName(int kind);
    // The type label of an item; nothing when the catalogue lacks the id.
    static std::optional<std::string> selectArticleType(int articleId);

    // Prices and the bag (logic/GameCommChecks.cpp)

    static int getPriceNameStrId(int priceId);
    static bool hasEnoughMoney(int priceId, int amount, bool showTip);
    static int howManyCanBuy(int priceId, int unitPrice);
    // Whether the role owns all of these; with a count, the first so many.
    static bool JudgeArticlesIsEoungh(std::span<const articleItem> requirements);
    static bool JudgeArticlesIsEoungh(std::span<const articleItem> requirements, int count);
    // Whether the bag has room for all of these.
    static bool hasEnoughCell(std::span<const articleItem> items);
    // The number of worn pieces that can be improved now.
    static int canStrongEquip();
    static int canUpStarEquip();
    static bool canEmbeddedEquip(int slot);

    // Data files (gamebase/GameCommFiles.cpp)

    static constexpr int kAccountFolder = -1;
    static constexpr int kDataFolder = 0;
    static constexpr int kDataExtFolder = 1;
    static std::string getDBFilePath(std::string_view fileName, int folder = kAccountFolder);
    // The push service's "notify.db".
    static std::string getNotifyDBPath();
    // Copies a packaged file out, unless the target exists.
    static void saveSQLToWriteFile(const std::string& packagedName, const std::string& targetPath);

    // The channel, the server's clock and leaving (gamebase/GameCommSystem.cpp)

    static int getAppId();
    static int getCurServerTime();
    // An end time of 0 is no limit.
    static bool isInEffectiveTime(int endTime);
    static bool isValentinesDay(bool alsoBefore);
    static bool savePlayerInfoTo3rd();
    static void saveOffPushDataToNotifyDB();
    static void exitApp();

    // Scenes (Scene/GameCommScene.cpp). For the screens; the model goes through gamebase/Screens.h.

    // Null outside the main scene.
    static SceneMain* getMainLayer();
    static engine::Node* getSceneLayer(int tag);
    static void addDialogSceneToMainLayer(engine::Node* layer);
    static void removeDialogScene(int tag);
    static void removeAllDialogScene();
    static bool isExistWaitDialog();
    static void showTip(engine::Node* unusedLayer, std::string_view text);
    static void addMenuItemByLuaToMainLayer(int id, int value, int endTime);
    static void onControlActive(bool active);

    static void addGuideLayer(engine::Node* layer);
    static bool isExistGuideLayer();
    static DialogGuideLayer* getGuideLayer();
    static void toDoNextGuide(bool flag);
    static void createPetBuZhenGuide();

    // Badges (Scene/GameCommBadges.cpp)

    // A plain dot for a count below 1. Placement 0 is the top right corner, 1 the right edge, 3 the top left corner.
    static void addNoticeRed(engine::Node* node, int tag, int count, int placement);
    static void addEquipNoticeRed(engine::Node* node, int tag, int placement, engine::Vec2 offset);
    static void addNoticeEffect(engine::Node* node, int tag);
    static void removeNoticeRed(engine::Node* node, int tag);
    static void removeNoticeEffect(engine::Node* node, int tag);
};
