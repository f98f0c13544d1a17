#pragma once

// Ten turns of the prize wheel at once. It sends the request itself, waits for the answer and then reveals the ten
// prizes one after another, 0.2 s apart, in two rows of five; from its result panel the player turns ten times again
// or closes it.

#include "ControlExt/ui/Modal.h"
#include "gamebase/Handlers.h"

#include <map>

namespace vx {
class rsp_optact_turntable_tentime_click;
}

class DilaogTenTimeTurn : public ui::Modal {
public:
    explicit DilaogTenTimeTurn(int level) : Modal(ui::Level{level}) {}
    ~DilaogTenTimeTurn() override;
    static DilaogTenTimeTurn* create(int level);
    static DilaogTenTimeTurn* open(int level);
    bool initItem(int level);

    // False when the cost is not owned; the dialog then closes.
    bool onReqTemTimeTurn();
    bool onRspTenTimeTurn(const vx::rsp_optact_turntable_tentime_click& answer);

    bool isShowing() const { return showing_; }
    int prizeCount() const { return prizeCount_; }
    engine::Node* prizeGrid() const { return grid_; }

    void ccTouchEnded(const engine::Touch& touch) override;
    void update(float seconds) override;
    void onExit() override;

private:
    struct Prize {
        int articleId = 0;
        int count = 0;
    };

    void buildResultPanel();
    void addPrizeCell(int index, Prize prize, engine::Size cell);
    void onShowArticle(engine::Node& cell);
    void addCount(engine::Node& frame, int count);
    void onActionBack(engine::Node& cell);
    void onClickTenTime();
    void onClickSure();

    bool answerArrived_ = false;
    engine::Node* panel_ = nullptr;
    engine::Node* grid_ = nullptr;
    bool showing_ = false;
    int prizeCount_ = 0;
    // What each cell, by its tag, reveals; taken out when it is drawn.
    std::map<int, Prize> unrevealed_;
};
