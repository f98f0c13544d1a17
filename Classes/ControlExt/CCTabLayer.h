#pragma once

// A general tab control: a row or a column of buttons above a content layer in which one page is visible.

#include "engine/ControlButton.h"
#include "engine/SpriteFrame.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class CCTabButton : public engine::ControlButton {
public:
    CCTabButton(engine::Label* label, Node* background);
    static CCTabButton* create(engine::Label* label, Node* background);
};

struct CCTabLayerItem {
    engine::Ref<CCTabButton> button;
    engine::Ref<engine::Node> page;
    engine::Ref<engine::Node> title; // Null for a tab without a title picture.
};

class CCTabLayer : public engine::Layer {
public:
    static constexpr int kRow = 0;

    // Null without the two pictures. A font size of -1 tints the content layer, to show where it lies.
    static CCTabLayer* create(std::string_view normal, std::string_view selected, std::string_view fontName,
                              int fontSize, int spacing);
    static CCTabLayer* create(engine::SpriteFrame* normal, engine::SpriteFrame* selected, std::string_view fontName,
                              int fontSize, int spacing);
    bool initWithImageFile(std::string_view normal, std::string_view selected, std::string_view fontName, int fontSize,
                           int spacing);
    bool initWithSpriteFrame(engine::SpriteFrame* normal, engine::SpriteFrame* selected, std::string_view fontName,
                             int fontSize, int spacing);

    // False when a picture is missing.
    bool addTab(std::string_view normal, std::string_view selected, Node* page);
    // A tab of the layer's own pictures, with a title picture on it.
    bool addTab(std::string_view title, Node* page);

    int currentTab() const { return current_; }
    bool switchToTab(int index);
    // Told the index before the player switches to another tab.
    void setTabChangeCallback(std::function<void(int)> callback) { onTabChange_ = std::move(callback); }

    void setTabMargin(float left, float top);
    virtual void setMarginLeft(float margin) { marginLeft_ = margin; }
    virtual void setMarginTop(float margin) { marginTop_ = margin; }
    float getMarginLeft() const { return marginLeft_; }
    float getMarginTop() const { return marginTop_; }
    // Kept for the caller; the layout uses the spacing given at creation.
    void setTabSpace(float space) { tabSpace_ = space; }
    float getTabSpace() const { return tabSpace_; }
    // Anything but kRow is a column.
    void setDirection(int direction) { direction_ = direction; }
    void refreshTabX();
    void refreshTabY();

    // Window-sized at first; the buttons stand above it.
    engine::Layer& content() const { return *content_; }
    void setTabBg(std::string_view picture, engine::Vec2 point);
    // Moves the content layer by that much.
    void setBgPosition(engine::Vec2 offset);

private:
    bool appendTab(engine::SpriteFrame* normal, engine::SpriteFrame* selected, Node* page, Node* title);
    CCTabButton* makeButton(engine::SpriteFrame& normal, engine::SpriteFrame& selected);
    void onTabControlEvent(engine::ControlButton& button, engine::ControlButton::Event event);

    float marginLeft_ = 16;
    float marginTop_ = 16;
    float tabSpace_ = 2;
    std::vector<CCTabLayerItem> items_;
    engine::Ref<engine::Layer> content_;
    engine::Ref<engine::SpriteFrame> normalFrame_;
    engine::Ref<engine::SpriteFrame> selectedFrame_;
    std::string fontName_;
    int fontSize_ = 0;
    int current_ = 0;
    int direction_ = kRow;
    int spacing_ = 0;
    std::function<void(int)> onTabChange_;
};
