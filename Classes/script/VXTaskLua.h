#pragma once

// The one object through which NPC and task scripts act on the game: it fills the dialogue that is open now (menu
// entries, dialogue lines, buttons, texts, rewards), answers questions about the player, the team, the tasks, the bag
// and the NPCs on the map, and sends the requests that scripts may send. It decides nothing about a dialogue's flow:
// it hands that to the dialogue layer registered with it, the NPC dialogue (script kind 0) or the NPC talk dialog
// (script kind 1).

#include "engine/MenuItem.h"
#include "engine/Node.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Layer;
class Menu;
} // namespace engine
class CCTaskLayer;
class DialogByLua;

class VXTaskLua : public engine::Node {
public:
    // Script kinds.
    static constexpr int kTaskLayer = 0;
    static constexpr int kTalkDialog = 1;

    // Tags of the talk dialog's parts.
    static constexpr int kBackgroundTag = 3000;
    static constexpr int kHeadTag = 3001;
    static constexpr int kNameTag = 3002;
    static constexpr int kTextTag = 3003;
    static constexpr int kAnswerMenuTag = 3004;
    static constexpr int kRewardTag = 3005;
    static constexpr int kBigMenuTag = 3006;
    static constexpr int kNextTipTag = 7;
    static constexpr int kWaitTag = 10001;

    static VXTaskLua* shareTaskLua();
    // The instance if there is one; never makes it.
    static VXTaskLua* existing();
    static void removeTaskLua();
    // A separate instance that nothing uses.
    static VXTaskLua* create();

    // The handler is replaced only when one is given, or when the layer is null.
    void setTaskLayer(engine::Layer* layer, engine::MenuCallback handler = {});
    // Clears the registration only when it is still that layer's, so that a layer going away leaves its successor's.
    void clearTaskLayer(const engine::Layer* layer);
    engine::Layer* getTaskLayer() const { return taskLayer.get(); }
    void setLuaType(int type) { luaType = type; }
    int getLuaType() const { return luaType; }
    void setDialogByLua(engine::Layer* dialog);
    engine::Layer* getDialogByLua() const;
    void setDialogType(int type, int param);
    bool isExistLayer() const;

    // Forwards to the NPC dialogue.
    void createMenuItem(int commandType, int titleFlag, std::string_view commandText);
    void createDialogueExt(int speaker, int sayId);
    void createDialogue(std::string_view list);
    bool createMarrayBtn(int kind);
    int createDailyMenuItem(int dailyType);
    int checkQhmjNpc(int postIndex);

    // Builders of the talk dialog.
    void setNpcHead(int npcId);
    void setNpcName(int npcId);
    void setRichText(std::string_view text);
    void createBtn(int strId, int strTable, int tag);
    void createBtn(std::string_view text, int tag);
    void createBigBtn(int strId, int strTable, int tag);
    void createBigBtn(std::string_view text, int tag);
    void createAnswerBtn(std::string_view text, int tag);
    void setArticlesAndCount(int articleId, int count);
    void clearDialog(int part);
    void showContent(int kind, std::string_view text);
    void createNextTip();
    void showWait();

    // Queries.
    int getPlayerLv() const;
    int getPlayerAttr(int index) const;
    bool checkTask(int taskId, int status) const;
    bool isExistTask(std::string_view list) const;
    bool isExistItems(std::string_view list) const;
    int checkPlayerMarried() const;
    int getMemberAttr(int userId, int playerId, int flag) const;
    int getMemeberData(int userId, int playerId, std::string_view key) const;
    int getPlayerData(std::string_view key) const;
    bool checkTeammateLv(int level) const;
    int getTeammateCount() const;
    int getTeammmateLv(int index) const;
    // Null when there is no such member on the map.
    const char* getTeammateName(int index);
    int getNpcType(int npcId) const;
    int getNpcStatus(int npcId) const;
    int getNpcData(int npcId, std::string_view key) const;
    int getMyMasterLv() const;
    int getActiveStatus(int activityId) const;
    int getGangWarEnroll() const;
    int getDeputyTraceNpcId() const;
    std::string getDeputyTraceNpcName(int npcId) const;
    // The number after the first occurrence of the key anywhere in the text (so "id" matches inside "taskid"), up to
    // the next "&"; -1 when the key is missing or nothing follows it.
    static int getParamValue(std::string_view text, std::string_view key);
    engine::Layer* getMainUiLayer() const;

    // Requests.
    bool sendMsgCommand(int code, std::string_view text);
    bool sendMsg(int kind, std::string_view text);
    void sendMsgCreateDeputyCreate(int mapId);
    bool onReqSubDtAnswer(int npcId, int answer, int seqId);
    void addTip(std::string_view text);

    // The command id that a script's code is sent as.
    static int commandId(int code);
    // A list text: a count, then at most count × perCount + extra values; tabs before a number are skipped.
    static std::vector<int> analyzeString(std::string_view list, int perCount = 1, int extra = 0);

    VXTaskLua() = default;
    ~VXTaskLua() override;

private:
    // The NPC dialogue when it is the registered layer and the script kind is its.
    CCTaskLayer* taskMenu() const;
    // The talk dialog's background, or null.
    engine::Node* talkBackground() const;
    engine::Menu& talkMenu(engine::Node& background, int tag, engine::Size size, engine::Vec2 at);
    void addTalkButton(std::string_view caption, int tag);
    void addBigButton(std::string_view caption, int tag);

    engine::WeakRef<engine::Layer> taskLayer;
    engine::MenuCallback menuHandler;
    int luaType = kTaskLayer;
    engine::WeakRef<engine::Layer> dialogByLua;
    std::string teammateName_;
};
