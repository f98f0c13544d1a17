#pragma once

// The talk with a keeper of the chess map: it offers the current post, and then shows its question, its monster or the
// items that it wants.

#include "ControlExt/ui/Modal.h"
#include "ControlExt/ui/Place.h"
#include "deputy/VXDeputyChess.h"
#include "gamebase/Text.h"

class DialogQhmj : public ui::Modal {
public:
    static constexpr int kWaitTag = 10000;

    DialogQhmj();
    static DialogQhmj* create(int npcId);
    // In the NPC dialog slot of `host`, the map's parent.
    static DialogQhmj* open(ui::Parent host, int npcId);
    void initItem(int npcId);

    void onEnter() override;
    void ccTouchEnded(const engine::Touch& touch) override;

private:
    // Null when there is none.
    const VXQhmjObjPost* post() const;
    static bool JudgeArticlesIsEoungh(articleItem wanted);

    void addKeeper(Node& background) const;
    void initAllItem();
    void showWords(std::string_view markup);
    void showHint();
    void showQuestion(const VXQhmjObjPost::Question& question);
    void showCollect(const VXQhmjObjPost::Collect& collect);
    void addButton(TextId caption, std::function<void()> onTap);
    void initAnswerWrong();
    void handOverToDialogue();

    void clickSelectOpt(int option) { selectedOption_ = option; }
    void clickSendQuestion();
    void clickCollect(articleItem wanted, bool owned);
    void clickAnswerWrong() { close(); }
    void act(int opt, int option = VXDeputyChess::kUnset);
    void rspOptQhmj(const vx::rsp_qhmj_opt& answer);

    int npcId_ = 0;
    std::optional<int> postId_;
    std::optional<int> selectedOption_;
    engine::Ref<Node> content_;
};
