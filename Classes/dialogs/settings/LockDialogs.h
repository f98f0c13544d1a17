#pragma once

// The five small dialogs of the password lock. Each sends one request and closes; the server answers with the role's
// new lock state.

#include "ControlExt/ui/Modal.h"
#include "ControlExt/ui/Place.h"
#include "gamebase/Text.h"

#include <optional>

namespace engine {
class EditBox;
}

class DialogWinBase : public ui::Modal {
public:
    explicit DialogWinBase(int level) : Modal(ui::Level{level}) {}
    static DialogWinBase* create(int level, engine::Size size, std::string_view title);
    virtual bool initSelf(engine::Size size, std::string_view title);
    void onClickClose() { close(); }

protected:
    // The contents are added from the top down: each lies `down` below the one before.
    void addHint(TextId hint, float down);
    engine::EditBox* addPasswordBox(TextId caption, float down);
    void addDivider(float down);
    void addConfirmButton(TextId caption, float down);
    Node& frame() const { return *frame_; }

    virtual void onClickBtnSure() { close(); }

private:
    Node* frame_ = nullptr;
    float penY_ = 0;
};

// Gives a dialog of the lock its `create`, and the body of its opener.
template <class Dialog>
class LockDialog : public DialogWinBase {
public:
    using DialogWinBase::DialogWinBase;

    static Dialog* create(int level, engine::Size size, std::string_view title)
    {
        auto* dialog = engine::make<Dialog>(level);
        return dialog->initSelf(size, title) ? dialog : nullptr;
    }

protected:
    static Dialog* openOn(ui::Parent host, int level, engine::Size size, std::string_view title,
                          std::optional<int> z = {})
    {
        return ui::add(host, create(level, size, title), {.z = z});
    }
};

class DialogSetPassWord : public LockDialog<DialogSetPassWord> {
public:
    using LockDialog::LockDialog;
    // On the host, over the dialog that it is opened from.
    static DialogSetPassWord* open(ui::Parent host, int level, engine::Size size, std::string_view title)
    {
        return openOn(host, level, size, title);
    }
    bool initSelf(engine::Size size, std::string_view title) override;

private:
    void onClickBtnSure() override;

    engine::EditBox* password_ = nullptr;
    engine::EditBox* confirmation_ = nullptr;
};

class DialogChangePassWord : public LockDialog<DialogChangePassWord> {
public:
    using LockDialog::LockDialog;
    // On the host, over the dialog that it is opened from.
    static DialogChangePassWord* open(ui::Parent host, int level, engine::Size size, std::string_view title)
    {
        return openOn(host, level, size, title);
    }
    bool initSelf(engine::Size size, std::string_view title) override;

private:
    void onClickBtnSure() override;

    engine::EditBox* password_ = nullptr;
    engine::EditBox* confirmation_ = nullptr;
};

class DialogUnLockPassWord : public LockDialog<DialogUnLockPassWord> {
public:
    using LockDialog::LockDialog;
    // On the host at `z`: over the lock's dialog, or over everything else for an action that the lock guards.
    static DialogUnLockPassWord* open(ui::Parent host, int level, engine::Size size, std::string_view title,
                                      std::optional<int> z = {})
    {
        return openOn(host, level, size, title, z);
    }
    // Opens it over everything else, for an action that the lock guards.
    static void demand();
    bool initSelf(engine::Size size, std::string_view title) override;

private:
    void onClickBtnSure() override;

    engine::EditBox* password_ = nullptr;
};

// Appeals for an unlock without the password.
class DialogComplyUnLock : public LockDialog<DialogComplyUnLock> {
public:
    using LockDialog::LockDialog;
    // On the host, over the dialog that it is opened from.
    static DialogComplyUnLock* open(ui::Parent host, int level, engine::Size size, std::string_view title)
    {
        return openOn(host, level, size, title);
    }
    bool initSelf(engine::Size size, std::string_view title) override;

private:
    void onClickBtnSure() override;
};

class DialogCancelPassWord : public LockDialog<DialogCancelPassWord> {
public:
    using LockDialog::LockDialog;
    // On the host, over the dialog that it is opened from.
    static DialogCancelPassWord* open(ui::Parent host, int level, engine::Size size, std::string_view title)
    {
        return openOn(host, level, size, title);
    }
    bool initSelf(engine::Size size, std::string_view title) override;

private:
    void onClickBtnSure() override;
};
