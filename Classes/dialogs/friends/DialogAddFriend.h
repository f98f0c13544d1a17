#pragma once

// Asking a player for friendship by nickname.

#include "ControlExt/ui/Modal.h"
#include "ControlExt/ui/Place.h"

namespace engine {
class EditBox;
}

class DialogAddFriend : public ui::Modal {
public:
    static constexpr int kNameTag = 1;
    static constexpr int kAddTag = 2;

    explicit DialogAddFriend(int level) : Modal(ui::Level{level}, ui::dim(150)) {}
    static DialogAddFriend* create(int level);
    static DialogAddFriend* open(int level);

private:
    void build();
    void onAdd();

    engine::EditBox* name_ = nullptr;
};

// The question whether to remove one friend.
class DialogDelFriend : public ui::Modal {
public:
    DialogDelFriend(int level, int userId, int playerId) : Modal(ui::Level{level}), userId_(userId), playerId_(playerId)
    {
    }
    static DialogDelFriend* create(int level, int userId, int playerId, const std::string& name);
    // Over the chat window that asks it.
    static DialogDelFriend* open(ui::Parent host, int level, int userId, int playerId, const std::string& name);

private:
    void build(const std::string& name);

    int userId_;
    int playerId_;
};
