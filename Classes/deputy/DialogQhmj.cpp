/*
 * Runs one talk with a keeper: it remembers the id of the post that is current when it opens, and
 * rebuilds its content from that post's status after each successful answer. An offered post is
 * taken by a tap; a taken one shows a question, a monster or wanted items; a finished one gives
 * its place to the ordinary NPC dialogue. Requests leave through act, which puts a waiting child
 * on the dialog, and rspOptQhmj removes it again before it shows the outcome.
 */
#include "deputy/DialogQhmj.h"

#include "ControlExt/CCLableWithStroke.h"
#include "ControlExt/CCMenuExt.h"
#include "ControlExt/items/CCArticleWithCount.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Prompts.h"
#include "Scene/map/CCMyMap.h"
#include "Scene/map/FigureBody.h"
#include "Scene/map/NpcDialogs.h"
#include "Scene/task/CCTaskLayer.h"
#include "dialogs/DialogWait.h"
#include "engine/Log.h"
#include "gamebase/GameComm.h"
#include "gamebase/VXGamePlayer.h"
#include "gamebase/gm_articles/GameArticlesMgr.h"
#include "logic/map/VXGameNpcMgr.h"
#include "proto/msg_qhmj.pb.h"
#include "script/VXTaskLua.h"

using engine::Node;

namespace {

// The script command that starts the fight of a post.
constexpr int kPostFightCommand = 5;
constexpr TextId kTapToContinue{58};
constexpr TextId kOk{109};
constexpr TextId kNotEnough{122};
constexpr TextId kOffer{563};
constexpr TextId kSend{564};
constexpr TextId kWrongAnswer{565};
constexpr TextId kBeforeItem{576};
constexpr TextId kAfterItem{577};

// The post's light texts read by their dark shadows on the talk panel's paper, which the dark texts of the other
// talks need.
constexpr engine::Color kWordsColor{213, 171, 113};
constexpr engine::Color kLackingColor{255, 0, 0};
constexpr ui::Size kWordsBox{345, 65};
constexpr float kLeft = 160;
constexpr float kFontSize = 13;
constexpr float kOptionHeight = 25;

Node* createOptionLook(const std::string& option, bool selected)
{
    auto* look = ui::node(nullptr);
    auto* hole = ui::sprite(nullptr, "comm/gemhole.png");
    if (selected)
        ui::sprite(hole, "comm/notice_red1.png", {.at = ui::kCentered});
    const float width = ui::lineUp(look, {hole, ui::label(nullptr, option, {.size = kFontSize, .shadow = true})},
                                   {0, kOptionHeight / 2}, 5);
    look->setSize({width, kOptionHeight});
    return look;
}

} // namespace

DialogQhmj::DialogQhmj() : Modal(ui::Priority{engine::kMenuPriority}) {}

DialogQhmj* DialogQhmj::create(int npcId)
{
    auto* dialog = engine::make<DialogQhmj>();
    dialog->initItem(npcId);
    return dialog;
}

DialogQhmj* DialogQhmj::open(ui::Parent host, int npcId)
{
    return ui::add(host, create(npcId), npcDialogSlot());
}

void DialogQhmj::initItem(int npcId)
{
    npcId_ = npcId;
    auto* background = ui::sprite(this, "task/bg0.png", {.at = ui::kCentered});
    addKeeper(*background);
    // The content lies on a layer of its own over the background, so initAllItem can clear it
    // without touching the keeper's head and name.
    content_ = ui::layer(this, {.size = background->size(), .at = background->box().origin()});

    auto* chess = VXDeputyChess::current();
    // Off the chess map the dialog stays open with just the background and the keeper.
    if (!chess)
        return;
    registrations() += chess->appendObserver(MakeDelegate(this, &DialogQhmj::rspOptQhmj));
    // Only the id is kept. post() looks the post up again each time, so a status changed by an
    // answer is seen without updating this dialog.
    if (const auto* current = chess->getCurrentPost())
        postId_ = current->postId;
    initAllItem();
}

void DialogQhmj::addKeeper(Node& background) const
{
    const auto* npc = VXGameNpcMgr::getInstance()->findNpcItemById(npcId_);
    if (!npc)
        return;
    ui::sprite(background, figure::folderOf(*npc) + "/head.png", {.at = {0, 80}, .anchor = ui::kBottomLeft});
    ui::label(background, npc->name,
              {.size = 17, .color = {0, 255, 0}, .shadow = true, .at = {kLeft, 180}, .anchor = ui::kLeft});
}

const VXQhmjObjPost* DialogQhmj::post() const
{
    const auto* chess = VXDeputyChess::current();
    return chess && postId_ ? chess->getObjPostById(*postId_) : nullptr;
}

void DialogQhmj::initAllItem()
{
    content_->removeAllChildren();
    const auto* shown = post();
    if (!shown)
        return;

    // A job counts only while the post is taken; in every other status it is none, so the three
    // branches at the end cannot match.
    const int job = shown->status == vx::QHMJ_STATUS_TAKEN ? shown->postType : vx::QHMJ_TYPE_NONE;
    if (shown->status == vx::QHMJ_STATUS_OFFERED) {
        showWords(text(kOffer));
        showHint();
    } else if (shown->status == vx::QHMJ_STATUS_DONE && parent()) {
        // Reached only with a parent. While create builds the dialog there is none yet, so a
        // finished post draws nothing and onEnter hands over instead.
        handOverToDialogue();
    } else if (job == vx::QHMJ_TYPE_QUESTION && shown->question) {
        showQuestion(*shown->question);
    } else if (job == vx::QHMJ_TYPE_KILL_MONSTER && shown->kill) {
        showWords(shown->kill->npcTip);
        showHint();
    } else if (job == vx::QHMJ_TYPE_COLLECT && shown->collect) {
        showCollect(*shown->collect);
    }
}

// The zero delay lets entering finish before handOverToDialogue closes the dialog.
void DialogQhmj::onEnter()
{
    Modal::onEnter();
    // It could not give up its place before it had one.
    if (const auto* shown = post(); shown && shown->status == vx::QHMJ_STATUS_DONE)
        registrations().timers().after("handOver", 0, [this] { handOverToDialogue(); });
}

void DialogQhmj::showWords(std::string_view markup)
{
    ui::richText(content_, markup,
                 {.size = kFontSize,
                  .color = kWordsColor,
                  .box = kWordsBox,
                  .shadow = true,
                  .at = {kLeft, 160},
                  .anchor = ui::kTopLeft});
}

void DialogQhmj::showHint()
{
    ui::label(content_, text(kTapToContinue),
              {.size = 15, .shadow = true, .at = {content_->width() - 40, 20}, .anchor = ui::kBottomRight});
}

void DialogQhmj::showQuestion(const VXQhmjObjPost::Question& question)
{
    showWords(question.title);
    // A rebuilt question starts with nothing chosen, and clickSendQuestion sends nothing until an
    // option is tapped.
    selectedOption_.reset();

    const int count = std::ssize(question.options);
    // The list hangs from y 130 and grows downwards: four options make a menu 100 high at y 30,
    // with option 0 at 75 inside it and option 3 at 0.
    auto* options = ui::menu<CCMenuSimple>(
        content_, {.size = ui::Size{kWordsBox.width, count * kOptionHeight}, .at = {175, 130 - count * kOptionHeight}});
    for (int index = 0; index < count; ++index) {
        const std::string& option = question.options[index];
        auto* item =
            engine::MenuItemSprite::create(createOptionLook(option, false), createOptionLook(option, true),
                                           ui::withSound(ui::Sound::Click, [this, index] { clickSelectOpt(index); }));
        ui::add(options, item,
                {.tag = index, .at = {0, (count - index - 1) * kOptionHeight}, .anchor = ui::kBottomLeft});
    }
    addButton(kSend, [this] { clickSendQuestion(); });
}

void DialogQhmj::showCollect(const VXQhmjObjPost::Collect& collect)
{
    showWords(collect.npcTip);
    // The item and the result of the check are copied into the button's callback, so it acts on
    // what was owned when the talk was drawn, the same state that the white or red text shows.
    const articleItem wanted = collect.wanted;
    const bool owned = JudgeArticlesIsEoungh(wanted);
    if (const auto* article = findTemplate(wanted.id)) {
        ui::lineUp(content_,
                   {ui::label(nullptr, text(kBeforeItem), {.size = kFontSize, .shadow = true}),
                    ui::sprite(nullptr, articlePicture(article->getImage()), {.scale = 0.5f}),
                    ui::label(nullptr, fmt::format("{}{}", article->getName(), wanted.count),
                              {.size = kFontSize, .color = owned ? engine::kWhite : kLackingColor, .shadow = true}),
                    ui::label(nullptr, text(kAfterItem), {.size = kFontSize, .shadow = true})},
                   {kLeft, 100}, 5);
    }
    addButton(kOk, [this, wanted, owned] { clickCollect(wanted, owned); });
}

void DialogQhmj::addButton(TextId caption, std::function<void()> onTap)
{
    auto* button = ui::button(
        content_, {.skin = ui::kTeamBtn, .at = {450, 35}, .sound = ui::Sound::Click, .onTap = std::move(onTap)});
    ui::add(button, CCLableWithStroke::create(text(caption), 15), {.at = ui::kCentered});
}

void DialogQhmj::initAnswerWrong()
{
    // The question is gone after this and OK closes the dialog, so another try means opening the
    // talk again.
    content_->removeAllChildren();
    ui::richText(content_, text(kWrongAnswer),
                 {.size = 25,
                  .color = kWordsColor,
                  .box = kWordsBox,
                  .shadow = true,
                  .at = {kLeft, 140},
                  .anchor = ui::kTopLeft});
    addButton(kOk, [this] { clickAnswerWrong(); });
}

void DialogQhmj::handOverToDialogue()
{
    // close() can release the last reference to this dialog while its method is still running;
    // this one keeps it until the end.
    const engine::Ref<Node> self(this);
    auto* dialogue = CCTaskLayer::create(npcId_);
    close();
    auto* holder = CCMyMap::shareMyMap()->parent();
    if (!dialogue || !holder)
        return;
    // The slot is known by its tag, so a dialog still in it has to go before the new one takes the
    // tag.
    holder->removeChildByTag(CCMyMap::kNpcDialogTag);
    holder->addChild(dialogue, 0, CCMyMap::kNpcDialogTag);
}

// Unlike any other requirement, a post does not take bought gold for the given kind.
bool DialogQhmj::JudgeArticlesIsEoungh(articleItem wanted)
{
    if (wanted.id == article::kGold)
        return ownRole().getAttr(attr::kGoldSys) >= wanted.count;
    return GameComm::JudgeArticlesIsEoungh({&wanted, 1});
}

void DialogQhmj::ccTouchEnded(const engine::Touch& touch)
{
    // One request at a time: the waiting child is there from act until the answer.
    if (childByTag(kWaitTag))
        return;
    // The area that counts as the talk reaches 20 above the content: with content 200 high at y
    // 100, a touch at 310 is inside and one at 330 closes the dialog.
    if (!engine::Rect{content_->position(), content_->size() + ui::Size{0, 20}}.contains(touch.location)) {
        close();
        return;
    }

    const auto* shown = post();
    if (shown && shown->status == vx::QHMJ_STATUS_OFFERED) {
        act(vx::QHMJ_OPT_TAKE);
    } else if (shown && shown->status == vx::QHMJ_STATUS_TAKEN && shown->postType == vx::QHMJ_TYPE_KILL_MONSTER) {
        VXTaskLua::shareTaskLua()->sendMsgCommand(kPostFightCommand, fmt::format("type=3&postid={}", *postId_));
        close();
    }
}

void DialogQhmj::clickSendQuestion()
{
    if (selectedOption_)
        act(vx::QHMJ_OPT_COMPLETE, *selectedOption_);
}

void DialogQhmj::clickCollect(articleItem wanted, bool owned)
{
    if (owned)
        act(vx::QHMJ_OPT_COMPLETE);
    else if (const auto* article = findTemplate(wanted.id))
        ui::tip(article->getName() + text(kNotEnough));
}

void DialogQhmj::act(int opt, int option)
{
    // Call this only with a post on show, as postId_ is read unchecked. The option stays kUnset
    // except for a question's answer.
    VXDeputyChess::sendReqQhmjOpt(*postId_, opt, option);
    DialogWait::open(this, std::nullopt, kWaitTag);
}

void DialogQhmj::rspOptQhmj(const vx::rsp_qhmj_opt& answer)
{
    // Comes off for every answer, or the dialog would go on ignoring touches.
    removeChildByTag(kWaitTag);
    // initAllItem reads the status anew, so the post must be up to date by the time this observer
    // is told. Valid results without a branch leave the talk as it is; only unknown ones are
    // logged.
    if (answer.result() == vx::QHMJ_RESULT_DONE)
        initAllItem();
    else if (answer.result() == vx::QHMJ_RESULT_WRONG_ANSWER)
        initAnswerWrong();
    else if (!vx::QHMJ_RESULT_IsValid(answer.result()))
        engine::log("error");
}
