#pragma once

// The prize wheel of an event, which a script puts into its dialog. The server picks the prize; a highlight then runs
// round the wheel, slowing down, and stops on it.

#include "engine/Node.h"
#include "gamebase/Observers.h"

class CCTurnTable : public engine::Node {
public:
    explicit CCTurnTable(int level);
    ~CCTurnTable() override;
    static CCTurnTable* create(int level);
    bool initSelf();

private:
    void addPrizes(Node& menu);
    Node* addStartButton(Node& menu);
    void addCostLine(Node& wheel, const Node& startButton);
    void addTenTurnsButton(Node& wheel);
    int menuPriority() const;

    void onClickStart(Node& button);
    void onClickTenTime();
    void onClickImage(int articleId);

    void onStartTurnBack();
    void runEffect();
    void setMoveCnt(int target);
    engine::Vec2 nextPoint();
    float calculateDelayTime() const;
    static void onPlayerTurntableSound();
    void showRelust();
    void showSelectImageEffect();
    void onRemoveImageEffect();
    void addCoverLayer();
    void removeCoverLayer();
    void clearAllData();

    int level_;
    Subscription turnObserver_;
    std::vector<engine::Vec2> points_;
    int current_ = 0;
    int totalSteps_ = 0;
    int stepsDone_ = 0;
    Node* highlight_ = nullptr;
    // These two lie in the hosting dialog.
    engine::WeakRef<Node> reveal_;
    engine::WeakRef<Node> cover_;
};
