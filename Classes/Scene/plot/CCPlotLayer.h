#pragma once

// Plays a plot file on the map: the camera pans, black bars close in, NPCs and monsters come, walk and speak in
// bubbles, text cards are shown, and task requests or a battle are sent. A step ends when its time has run out or the
// player touches the screen.

#include "engine/Layer.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CCPlotLayer : public engine::Layer {
public:
    // Child tags.
    static constexpr int kTopBarTag = 2000;
    static constexpr int kBottomBarTag = 2001;
    static constexpr int kBubbleTag = 2002;
    static constexpr int kCardTag = 2003;
    static constexpr int kCardWindowTag = 2004;
    static constexpr int kCardTextTag = 2005;
    static constexpr int kStepTime = 2000;
    static constexpr int kShortestStep = 500;
    static constexpr int kTouchPriority = -128;

    CCPlotLayer();
    ~CCPlotLayer() override;

    // The first step runs at once; the caller adds the layer.
    static CCPlotLayer* create(std::string_view filePath);
    void initItem(std::string_view filePath);
    void parseFile(std::string_view text);
    void parseString(std::string_view statement);
    void runFunc(const std::string& name, int count, const std::vector<float>& arguments);

    // Runs the next step.
    void Next();
    bool checkNextString(int position);

    void RoleBirthplace(int map, float x, float y);
    void EnterCamera(float x, float y);
    void ExitCamera(int task);
    void CameraMove(float x, float y, float speed);
    void CameraMoveEnd();
    void CreateNpc(int npc, float x, float y);
    void DeleteNpc(int npc);
    void NpcMove(int npc, float x, float y, bool follow, float speed);
    void CreateDialogue(int kind, int id, int text, bool left, bool blink);
    void BroadcasEffect() {}
    void NpcAction() {}
    void EnterBattle(int task);
    void PlayCG(int text, bool scroll);
    void StopCG();
    void CreateMonster(int id, int figure, float x, float y, int task);
    void DeleteMonster(int id, int task);
    void CheckTask(int task);
    void sendTaskMsg(int task, int kind);

    bool isCinemaOn() const { return cinemaOn_; }
    bool isCardShown() const { return cardShown_; }
    bool hasEnded() const { return ended_; }
    int getStepTime() const { return stepTime_; }
    int getElapsed() const { return elapsed_; }
    const std::vector<std::string>& statements() const { return statements_; }

    void onEnter() override;
    void onExit() override;
    void update(float seconds) override;
    bool ccTouchBegan(const engine::Touch& touch) override;
    void ccTouchEnded(const engine::Touch& touch) override;

protected:
    void registerForTouches() override;

private:
    void removeBubbles() const;
    void savePositions();
    void end();
    bool isPlayerWalking() const;
    void showHud(bool shown) const;

    std::vector<std::string> statements_;
    int index_ = 0;
    bool cinemaOn_ = false;
    int elapsed_ = 0;
    int stepTime_ = kStepTime;
    bool cardShown_ = false;
    int cardScrolling_ = 0;
    bool ended_ = false;
    bool listening_ = false;
    std::optional<engine::Vec2> savedMap_;
    std::optional<engine::Vec2> savedPlayer_;
};
