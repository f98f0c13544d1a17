#pragma once

// A small box that shows one text and then, after `runText`, reveals further texts one by one.

#include "ControlExt/ui/Modal.h"
#include "gamebase/GameDelegate.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Menu;
class ScrollView;
} // namespace engine

class DialogShowTips : public ui::Modal {
public:
    DialogShowTips();
    // On top of the main scene's dialogs.
    static DialogShowTips* open(std::string_view text);
    static DialogShowTips* create(std::string_view text);
    bool initWithData(std::string_view text);

    // Both are invoked with the box. It stays after the first and closes after the second.
    void setFirstDelegate(DelegatePtr delegate) { firstDelegate_ = std::move(delegate); }
    void setSecondDelegate(DelegatePtr delegate) { secondDelegate_ = std::move(delegate); }

    void runText(std::vector<std::string> texts);
    // Adds all the texts at once.
    void setTextInLayer();
    float getAllTextHeight(float width) const;

private:
    void addButtons();
    void setBtnStates();
    void addText(const std::string& text, engine::Color color);
    void onShowTips();
    void onSureFirst();
    void onSureSecond();
    void onClose();

    DelegatePtr firstDelegate_;
    DelegatePtr secondDelegate_;
    engine::Layer* box_ = nullptr;
    engine::Menu* menu_ = nullptr;
    engine::ScrollView* list_ = nullptr;
    std::vector<std::string> texts_;
    std::size_t nextText_ = 0;
    // Where the top of the next text goes in the list's container.
    float cursor_ = 0;
};
