#pragma once

// Shows the state of the role's password lock, with the buttons that fit it. The server decides every change.

#include "dialogs/DialogSceneComm.h"

#include <initializer_list>

namespace engine {
class Menu;
class ScrollView;
} // namespace engine

// The values of VXGamePlayer::getPassState.
enum LockState { kNoLock, kLocked, kUnlocked, kUnderAppeal, kProtected };

class DialogPassWordLock : public DialogSceneComm {
public:
    enum ButtonTag { kSetTag = 100001, kUnlockTag, kAppealTag, kChangeTag, kWithdrawTag, kCancelTag };

    using DialogSceneComm::DialogSceneComm;
    static DialogPassWordLock* create(int level);
    // On top of the main scene's dialogs.
    static DialogPassWordLock* open(int level);
    bool initSelf(std::string_view title, bool dim, engine::Size size) override;

private:
    void onPassWordStateObserver();
    void initInterfaceWhenNoLock();
    void initInterfaceWhenLocked();
    void initInterfaceWhenUnlock();
    void initInterfaceWhenCancelLock();
    void initInterfaceProtect();
    void showState(const std::string& explanation, std::initializer_list<ButtonTag> buttons);
    void onMenuItemClickCallBack(int tag);

    engine::ScrollView* explanation_ = nullptr;
    engine::Menu* buttons_ = nullptr;
};
