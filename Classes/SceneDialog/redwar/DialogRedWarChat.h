#pragma once

// The input bar of a dice room's own chat: an edit box, a face button and a send button. A message goes to the room as
// a room operation, in the chat's mark-up, with faces as the only attachments. A touch outside the bar closes it and
// is left to the room.

#include "ControlExt/ui/Modal.h"
#include "logic/chat/ChatMarkup.h"

#include <string>
#include <vector>

namespace engine {
class EditBox;
}
struct TalkExtPick;

class DialogRedWarChat : public ui::Modal {
public:
    static constexpr int kMostCharacters = 50;

    DialogRedWarChat(int level, engine::Size size);
    static DialogRedWarChat* create(int level, engine::Size size);
    // The dice room's room-chat button: on the main layer, at its origin.
    static DialogRedWarChat* open(int level);

    // The message for a typed text and its attachments: the own name, then the text in the chat's mark-up.
    static std::string message(std::string_view nickname, std::string_view typed,
                               const std::vector<markup::MsgExtData>& attachments);

    void onPick(const TalkExtPick& pick);
    void onClickSend();
    engine::EditBox& editBox() const { return *editBox_; }
    int attachmentCount() const { return static_cast<int>(attachments_.size()); }

    bool ccTouchBegan(const engine::Touch& touch) override;

private:
    void buildLayout(engine::Size size);
    void onClickFaces();

    std::vector<markup::MsgExtData> attachments_;
    engine::WeakRef<engine::Node> bar_;
    engine::EditBox* editBox_ = nullptr;
};
