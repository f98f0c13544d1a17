/*
 * Puts a ready-made NPC panel into a modal layer and passes texts, choices and explanations on to
 * it. buildPanel must succeed before a page is shown, since the other methods work through panel_.
 * showChoices clears the content and places the choices by the position of the intro, and
 * showExplanation also switches the closing rule.
 */
#include "dialogs/marriage/NpcTalkPanel.h"

#include "ControlExt/CCRichText.h"
#include "ControlExt/ui/Basics.h"
#include "dialogs/NpcChoicePanel.h"
#include "engine/Director.h"
#include "logic/map/VXGameNpcMgr.h"

#include <map>

namespace {

constexpr engine::Size kIntroBox{534.75f, 65};

} // namespace

bool NpcTalkPanel::buildPanel(int npcId)
{
    npcId_ = npcId;
    auto* panel = NpcChoicePanel::create();
    if (!panel)
        return false;
    panel_ = panel;
    ui::add(this, panel, {.at = ui::kCentered, .anchor = ui::kMiddle});
    const std::string folder = NpcChoicePanel::folderOf(npcId);
    if (const auto* npc = VXGameNpcMgr::getInstance()->findNpcItemById(npcId); npc && !folder.empty())
        panel->showSpeaker(folder + "/head.png", npc->name);
    closeOnTouchEndedOutside(panel->content(), NpcChoicePanel::kSlack);
    return true;
}

bool NpcTalkPanel::explaining() const
{
    // This may be asked before buildPanel has run; contentLayer may not, as it uses panel_
    // unchecked.
    return panel_ && panel_->explaining();
}

engine::Node& NpcTalkPanel::contentLayer() const
{
    return panel_->content();
}

float NpcTalkPanel::showIntro(const std::string& markup)
{
    const auto* intro = panel_->addText(panel_->content(), markup, kIntroBox);
    return intro->y();
}

void NpcTalkPanel::showChoices(const std::string& intro, const std::vector<Choice>& choices)
{
    panel_->content().removeAllChildren();
    const float bottom = showIntro(intro);
    std::vector<NpcChoice> shown;
    // The tap handler shares ownership of this map, so the actions outlive this call and the
    // caller's vector. Tags should differ: with a duplicate, the later action replaces the earlier
    // one for both choices.
    auto actions = std::make_shared<std::map<int, std::function<void()>>>();
    for (const auto& choice : choices) {
        shown.push_back({choice.tag, choice.caption});
        (*actions)[choice.tag] = choice.onTap;
    }
    panel_->addChoices(shown, bottom - 31, [actions](int tag) {
        if (const auto found = actions->find(tag); found != actions->end() && found->second)
            found->second();
    });
}

void NpcTalkPanel::showExplanation(const std::string& markup, bool withHint)
{
    panel_->explain(markup, withHint);
    closeOnAnyTouchEnd();
}
