#pragma once

// The talk panel of an NPC that offers choices of its own: the NPC's head and name, an intro, a column of choices,
// and the explanation that any touch closes. It stands where the NPC dialogue goes.

#include "ControlExt/ui/Modal.h"
#include "gamebase/Text.h"

#include <functional>
#include <string>
#include <vector>

class NpcChoicePanel : public ui::Modal {
public:
    static constexpr int kTouchPriority = -128;
    static constexpr int kMenuPriority = -130;

    struct Choice {
        int tag = 0;
        std::string caption;
        std::function<void()> onTap;
    };

    NpcChoicePanel() : Modal(ui::Priority{kTouchPriority}) {}

    int npcId() const { return npcId_; }
    bool explaining() const { return explaining_; }
    engine::Node& panel() const { return *panel_; }
    engine::Node& contentLayer() const { return *content_; }

    void ccTouchEnded(const engine::Touch& touch) override;

protected:
    // False when the picture of the panel is missing.
    bool buildPanel(int npcId);
    // Returns the bottom of the intro.
    float showIntro(const std::string& markup);
    void showChoices(const std::string& intro, const std::vector<Choice>& choices);
    // Any touch closes the panel from now on.
    void showExplanation(const std::string& markup);

private:
    int npcId_ = 0;
    bool explaining_ = false;
    engine::Ref<engine::Node> panel_;
    engine::Ref<engine::Node> content_;
};
