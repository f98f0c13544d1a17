#pragma once

// The large framed window of the feature screens: a title picture, a close button and a content layer.
//
//     DialogExample* DialogExample::create(int level)
//     {
//         auto* dialog = engine::make<DialogExample>(level);
//         return dialog->initSelf("example/title.png", true, {890, 615}) && dialog->initContent() ? dialog : nullptr;
//     }

#include "ControlExt/ui/Modal.h"

#include <string_view>

namespace engine {
class MenuItem;
}

class DialogSceneComm : public ui::Modal {
public:
    explicit DialogSceneComm(int level) : Modal(ui::Level{level}) {}
    // An empty window on top of the main scene's dialogs, for its caller to fill. Scripts open one the same way, with
    // the binding's `create` and `GameComm:addDialogSceneToMainLayer`.
    static DialogSceneComm* open(int level, std::string_view title, bool dim, engine::Size size = {890, 615});
    static DialogSceneComm* create(int level, std::string_view title, bool dim, engine::Size size = {890, 615});
    virtual bool initSelf(std::string_view title, bool dim, engine::Size size);

    // On the first entry, if the guide is shown: a dialog that it points into announces its targets here.
    virtual void setGuideClickPosition() {}
    virtual engine::MenuItem* getExitButton() { return exitButton_; }
    // What the close button calls. Plays the close sound and closes the dialog.
    virtual void onClickExit();

    // These exist once `initSelf` has run. The content layer covers the inner background.
    engine::Node& frame() const { return *frame_; }
    engine::Layer& content() const { return *content_; }

    void onEnter() override;

private:
    void addExitButton();

    engine::Ref<engine::Layer> content_;
    engine::Ref<engine::Node> frame_;
    engine::MenuItem* exitButton_ = nullptr;
    bool firstEnter_ = true;
};
