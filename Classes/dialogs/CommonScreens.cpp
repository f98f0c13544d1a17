// The tips, the wait dialog and the questions that the model asks for. They keep no state, and so are in place for as
// long as the library is loaded.

#include "dialogs/DialogCommon.h"
#include "dialogs/DialogTip.h"
#include "dialogs/DialogWait.h"
#include "dialogs/team/DialogTeam.h"
#include "gamebase/GameComm.h"
#include "gamebase/SceneTags.h"
#include "gamebase/Screens.h"
#include "proto/msg_team.pb.h"

using engine::Node;
using screens::Host;

namespace {

constexpr int kWaitDialogZ = 10000;

// The result can be null when there is no such layer. Opening a question, looking one up and
// closing one then do nothing or report false.
Node* layerOf(Host host)
{
    return host == Host::MainScene ? mainSceneLayer() : runningMainLayer();
}

class FloatingTips : public screens::Tips {
public:
    void addTip(std::string_view text, Host host) override { DialogTip::getInstance()->addTip(text, layerOf(host)); }
};

class Spinner : public screens::WaitDialog {
public:
    void show() override
    {
        if (Node* layer = runningMainLayer())
            DialogWait::open(layer, kWaitDialogZ);
    }

    // Finds the dialog by its tag on the current layer, so no pointer is kept that could go stale.
    // Without a layer or a dialog the call has no effect.
    void close() override
    {
        const Node* layer = runningMainLayer();
        if (auto* dialog = layer ? layer->childByTag<DialogWait>(tags::kWaitDialog) : nullptr)
            dialog->CloseWait();
    }

    bool isShown() const override { return GameComm::isExistWaitDialog(); }
};

class QuestionBoxes : public screens::Questions {
public:
    void ask(screens::Question question) override
    {
        Node* layer = layerOf(question.host);
        // Without a layer the question is dropped, and onAnswer is not called.
        if (!layer)
            return;
        // The callback is moved into the delegate because question is gone by the time the player
        // taps.
        DialogCommon::open(
            {.text = question.text,
             .size = question.size,
             .dimmed = question.dimmed,
             .parent = layer,
             .tag = question.tag,
             .z = question.aboveSiblings ? layer->childCount() : question.zOrder,
             .delegate = MakeDelegate([onAnswer = std::move(question.onAnswer)](const DialogCommon::Answer& answer) {
                 // A question may come without a callback, and a tap then only closes the box.
                 // Otherwise the callback gets true for OK and false for cancel.
                 if (onAnswer)
                     onAnswer(answer.isOk());
             })});
    }

    void askTeamEntry(int tag, int enterType, int userId, int playerId, int teamId) override
    {
        // The cast does not check the number, so enterType must already be a value of the enum.
        DialogTeam::open(layerOf(Host::MainScene), tag, static_cast<vx::TEAM_ENTER_TYPE>(enterType), userId, playerId,
                         teamId);
    }

    bool isOpen(Host host, int tag) const override
    {
        const Node* layer = layerOf(host);
        return layer && layer->childByTag(tag);
    }

    void close(Host host, int tag) override
    {
        if (Node* layer = layerOf(host))
            layer->removeChildByTag(tag);
    }
};

// Objects in one file are constructed from top to bottom and destroyed in reverse. The screens
// must stay above their providers, so that each exists before it is provided and outlives its
// provider.
FloatingTips tips;
Spinner spinner;
QuestionBoxes questionBoxes;
const screens::Provide<screens::Tips> providedTips(tips);
const screens::Provide<screens::WaitDialog> providedSpinner(spinner);
const screens::Provide<screens::Questions> providedQuestions(questionBoxes);

} // namespace
