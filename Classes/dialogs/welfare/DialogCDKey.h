#pragma once

// Where the player types a gift code and redeems it. A refused code stays in the box for correction.

#include "dialogs/DialogSetComm.h"
#include "gamebase/Observers.h"

namespace engine {
class EditBox;
}
class VXGameCDKeyMgr;

class DialogCDKey : public DialogSetComm {
public:
    explicit DialogCDKey(int level) : DialogSetComm(level) {}
    static DialogCDKey* create(int level);
    static DialogCDKey* open(int level);
    bool initItem();

    engine::EditBox& editBox() const { return *editBox_; }

private:
    void onClickGetAward();
    void onClickCopy();
    bool onRspCDKeyAward(const VXGameCDKeyMgr* manager);

    engine::EditBox* editBox_ = nullptr;
};
