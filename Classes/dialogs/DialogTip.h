#pragma once

// The short messages that float up the screen for two seconds, four at most. Most callers use `ui::tip`.

#include "engine/Sprite.h"
#include "gamebase/Singleton.h"

#include <string_view>

class TipItem : public engine::Sprite {
public:
    ~TipItem() override;
    static TipItem* create(std::string_view text);
    bool initSelf(std::string_view text);

    const std::string& text() const { return text_; }
    void destroySelf();

private:
    std::string text_;
};

class DialogTip : public Singleton<DialogTip> {
public:
    DialogTip();

    // A null layer is the running scene's main layer.
    void addTip(std::string_view text, engine::Node* layer = nullptr);
    void removeAllTip(engine::Node* layer = nullptr);

private:
    engine::Size visibleSize_;
};
