#pragma once

// The base of the NPC panels that offer choices of their own: the shared NPC panel in a modal layer that swallows
// touches at -128. A touch that ends outside the content closes it; in explanation mode any touch that ends does.

#include "ControlExt/ui/Modal.h"
#include "gamebase/Text.h"

#include <functional>
#include <string>
#include <vector>

class NpcChoicePanel;

class NpcTalkPanel : public ui::Modal {
public:
    static constexpr int kTouchPriority = -128;
    static constexpr int kMenuPriority = -130;

    struct Choice {
        int tag = 0;
        std::string caption;
        std::function<void()> onTap;
    };

    NpcTalkPanel() : Modal(ui::Priority{kTouchPriority}) {}

    int npcId() const { return npcId_; }
    bool explaining() const;
    NpcChoicePanel& panel() const { return *panel_; }
    engine::Node& contentLayer() const;

protected:
    // False when the panel cannot be made. Without the NPC's row it shows neither head nor name.
    bool buildPanel(int npcId);
    // Returns the bottom of the intro.
    float showIntro(const std::string& markup);
    void showChoices(const std::string& intro, const std::vector<Choice>& choices);
    void showExplanation(const std::string& markup, bool withHint = true);

private:
    int npcId_ = 0;
    engine::Ref<NpcChoicePanel> panel_;
};
