#pragma once

// The row of buttons above the chat strip (chat, password lock, tasks, two for the daily activities) and their dots.

#include "engine/Menu.h"

class CCMsgTipItem : public engine::Node {
public:
    enum Tag { kChat = 9, kLock, kTasks, kDaily, kCalendar };

    static CCMsgTipItem* create();

    void updata();
    // Points the guide overlay at a button, when its guide is about one.
    void onActiveGuide();
    void setShaking(bool shaking) { shaking_ = shaking; }
    void runShakeAction();

private:
    void build();
    engine::Node& button(Tag tag) const { return *menu_->childByTag(tag); }
    void showDot(Tag tag, bool shown);
    void showButtons();
    void layOutButtons();
    void ClickMsgTipBtn();
    void ClickBtn(const engine::Node& sender);

    engine::Ref<engine::Menu> menu_;
    bool shaking_ = false;
};
