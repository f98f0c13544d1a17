#pragma once

// A small popup that explains an award, and closes on a touch outside it. The caller positions it and adds it.

#include "ControlExt/ui/Modal.h"

#include <string_view>

class DialogAwardInfo : public ui::Modal {
public:
    DialogAwardInfo();
    // Null when the picture is missing.
    static DialogAwardInfo* create(std::string_view background, engine::Size size, int textId, int table, int fontSize);
    // Null without a picture or a node.
    static DialogAwardInfo* create(std::string_view background, engine::Size size, Node* content);

    bool initSelf(std::string_view background, engine::Size size, int textId, int table, int fontSize);
    bool initSelf(std::string_view background, engine::Size size, Node* content);

private:
    void addFrame(std::string_view background, engine::Size size);
};
