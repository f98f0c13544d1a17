#pragma once

// The talk with an NPC or a monster on the map. The NPC's script fills a menu of choices, each with a command type and
// a command text; the script is asked first about a choice, and what it leaves is carried out here: dialogue lines, a
// task's reward, accepting, submitting or finishing a task, daily tasks, the healer, server commands and moves.

#include "dialogs/NpcChoicePanel.h"
#include "engine/Layer.h"
#include "engine/Menu.h"

#include <optional>
#include <string>
#include <string_view>

class CCTaskLayer : public engine::Layer {
public:
    // Child tags.
    static constexpr int kPanelTag = 2004;
    static constexpr int kHeadTag = NpcChoicePanel::kHeadTag;
    static constexpr int kGreetingTag = 2006;
    static constexpr int kNameTag = NpcChoicePanel::kNameTag;
    static constexpr int kActionPanelTag = 2014;
    static constexpr int kLinesTag = 2015;
    static constexpr int kLineTextTag = 2008;
    static constexpr int kContinueTag = 2007;

    // What the script asks for. 4 to 15 name another screen that the opener shows in place of this one.
    enum DialogType { kMenu = 0, kNothing = 1, kCollect = 2, kMenuToDaily = 3, kFirstScreen = 4, kLastScreen = 15 };

    CCTaskLayer();
    ~CCTaskLayer() override;

    // Null when the NPC table lacks the NPC, its script is missing, or the talk ended at once. A text of more than 10
    // characters is run in place of the NPC's script file.
    static CCTaskLayer* create(int npcId, const std::optional<std::string>& script = std::nullopt);

    int getNpcId() const { return npcId_; }
    bool isShown() const { return shown_; }
    bool isClosing() const { return closing_; }
    int getDialogType() const { return dialogType_; }
    void setDialogType(int type) { dialogType_ = type; }
    int getDialogParam() const { return dialogParam_; }
    void setDialogParam(int param) { dialogParam_ = param; }
    int getCommandType() const { return commandType_; }
    const std::string& getCommandText() const { return commandText_; }

    // What the script builds.
    int createMenuItem(int commandType, int titleFlag, std::string_view commandText);
    void createDialogue(int taskId, int speaker, int sayId);
    void createDialogueExt(int speaker, int sayId);

    // Dialogue lines.
    void beginShowDialogue(std::string_view commandText);
    void showDialogue();
    bool checkHasNext();
    void endShowDialogue();

    // Task actions.
    int createMarrayBtn(int kind);
    int createDailyMenuItem(int dailyType);
    int checkTaskDaily(int dailyType);
    int checkDeputyDaily(int dailyType);
    void createAward(int kind, std::string_view commandText);
    void createHeal();
    void gotoDoTask(int taskId);
    int checkQhmjNpc(int postIndex) const;

    void operateWithCommand(int commandType, std::string_view commandText);
    // The handler of every choice and button; the buttons that the script host builds are bound to it as well.
    void MenuCallBack(engine::MenuItem& item);
    void ClickCloseBtn();

    // The number after "key=" anywhere in the text, up to the next "&"; 0 when there is none.
    static int getParamValue(std::string_view text, std::string_view key);

    bool ccTouchBegan(const engine::Touch& touch) override;
    void ccTouchEnded(const engine::Touch& touch) override;
    void onExit() override;

private:
    using Caption = NpcChoicePanel::Caption;

    struct Line {
        int taskId = 0;
        int speaker = 0;
        int sayId = 0;
    };

    bool initLayer(int npcId, const std::optional<std::string>& script);
    bool afterScript();
    void buildPanel();
    void layOutMenu();
    void addChoice(int commandType, std::string_view commandText, const std::vector<Caption>& captions);
    void takeAutomaticChoice();
    engine::Menu& ensureMenu();
    void removeMenu();
    void registerWithHost();
    void unregisterFromHost();
    bool runScript();
    // The script's answer to one of its global functions; none when it failed or is missing.
    std::optional<std::string> callScript(std::string_view function);
    void close();

    void showSpeaker(int speaker);
    void accept(std::string_view text);
    void submit(std::string_view text);
    void finish(std::string_view text);
    void move(std::string_view text);
    void enterMap(std::string_view text);
    void addActionPanel();
    void addPanelButton(int commandType, std::string_view caption, std::string_view text, engine::Vec2 at,
                        float fontSize);
    void dailyConfirmation(int buttonType, std::string_view text);
    void heal();
    void addDailyChoice(int commandType, int dailyType);
    int checkDailyConditions(int dailyType, bool deputy);
    void guideAfterAccept(int taskId);
    bool guideAfterSubmit(int taskId);

    engine::Ref<engine::Menu> menu_;
    engine::Ref<engine::Node> menuHolder_;
    int npcId_ = 0;
    bool shown_ = false;
    int dialogType_ = kMenu;
    int dialogParam_ = 0;
    bool inDialogue_ = false;
    // Set while the script's endDialogue runs: a dialogue that it asks for and that has no lines is over already.
    bool endingDialogue_ = false;
    std::vector<Line> lines_;
    int lineIndex_ = -1;
    int commandType_ = -1;
    std::string commandText_;
    bool closing_ = false;
    std::string folder_;
    std::string scriptPath_;
    std::optional<std::string> scriptText_;
    int taskObserver_ = 0;
    int dailyTaskId_ = 0;
    int dailyType_ = -1;
    bool autoClick_ = true;
    bool touchRegistered_ = false;
};
