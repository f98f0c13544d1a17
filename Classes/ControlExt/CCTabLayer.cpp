#include "ControlExt/CCTabLayer.h"

#include "ControlExt/ui/Basics.h"

using engine::ControlButton;
using engine::NineSlice;
using engine::SpriteFrame;

namespace {

constexpr int kButtonPriority = -1;
constexpr int kTintedContent = -1;

SpriteFrame* frameOf(std::string_view picture)
{
    const auto* sprite = engine::Sprite::create(picture);
    return sprite ? sprite->frame() : nullptr;
}

} // namespace

CCTabButton::CCTabButton(engine::Label* label, Node* background) : ControlButton(background, label)
{
    setTouchPriority(kButtonPriority);
}

CCTabButton* CCTabButton::create(engine::Label* label, Node* background)
{
    return engine::make<CCTabButton>(label, background);
}

CCTabLayer* CCTabLayer::create(std::string_view normal, std::string_view selected, std::string_view fontName,
                               int fontSize, int spacing)
{
    auto* layer = engine::make<CCTabLayer>();
    return layer->initWithImageFile(normal, selected, fontName, fontSize, spacing) ? layer : nullptr;
}

CCTabLayer* CCTabLayer::create(SpriteFrame* normal, SpriteFrame* selected, std::string_view fontName, int fontSize,
                               int spacing)
{
    auto* layer = engine::make<CCTabLayer>();
    return layer->initWithSpriteFrame(normal, selected, fontName, fontSize, spacing) ? layer : nullptr;
}

bool CCTabLayer::initWithImageFile(std::string_view normal, std::string_view selected, std::string_view fontName,
                                   int fontSize, int spacing)
{
    return initWithSpriteFrame(frameOf(normal), frameOf(selected), fontName, fontSize, spacing);
}

bool CCTabLayer::initWithSpriteFrame(SpriteFrame* normal, SpriteFrame* selected, std::string_view fontName,
                                     int fontSize, int spacing)
{
    if (!normal || !selected)
        return false;
    normalFrame_ = normal;
    selectedFrame_ = selected;
    fontName_ = fontName;
    fontSize_ = fontSize;
    spacing_ = spacing;
    setAnchor(ui::kBottomLeft);
    if (fontSize == kTintedContent)
        content_ = ui::colorLayer(this, engine::kRed.withAlpha(128), {.anchor = ui::kBottomLeft});
    else
        content_ = ui::layer(this, {.anchor = ui::kBottomLeft});
    return true;
}

bool CCTabLayer::addTab(std::string_view normal, std::string_view selected, Node* page)
{
    return appendTab(frameOf(normal), frameOf(selected), page, nullptr);
}

bool CCTabLayer::addTab(std::string_view title, Node* page)
{
    return appendTab(normalFrame_, selectedFrame_, page, ui::sprite(nullptr, title));
}

bool CCTabLayer::appendTab(SpriteFrame* normal, SpriteFrame* selected, Node* page, Node* title)
{
    if (!normal || !selected || !page)
        return false;
    const int index = static_cast<int>(items_.size());
    CCTabButton* button = add(makeButton(*normal, *selected), {}, index);
    button->setSelected(index == 0);
    addChild(title);
    page->setVisible(index == 0);
    ui::place(content_, page, {.at = {index * content_->width(), 0}});
    items_.push_back({button, page, title});
    refreshTabX();
    refreshTabY();
    return true;
}

CCTabButton* CCTabLayer::makeButton(SpriteFrame& normal, SpriteFrame& selected)
{
    using Event = ControlButton::Event;
    auto* label = engine::Label::create({}, fontSize_);
    label->setFont(fontName_);
    auto* button = CCTabButton::create(label, engine::make<NineSlice>(&normal));
    button->setPreferredSize(normal.rect().size());
    button->setBackground(ControlButton::State::Highlighted, engine::make<NineSlice>(&selected));
    button->setBackground(ControlButton::State::Selected, engine::make<NineSlice>(&selected));
    button->setZoomOnTouchDown(false);
    for (const Event event : {Event::TouchDown, Event::TouchUpInside, Event::TouchUpOutside})
        button->on(event, [this, event](ControlButton& sender) { onTabControlEvent(sender, event); });
    return button;
}

bool CCTabLayer::switchToTab(int index)
{
    if (index < 0 || index >= std::ssize(items_))
        return false;
    if (index == current_)
        return true;
    const CCTabLayerItem& shown = items_[index];
    shown.page->setVisible(true);
    shown.page->setPosition({});

    const CCTabLayerItem& hidden = items_[current_];
    hidden.button->setSelected(false);
    hidden.page->setVisible(false);
    hidden.page->setPosition({(current_ + 1) * content_->width(), 0});

    current_ = index;
    shown.button->setSelected(true);
    return true;
}

void CCTabLayer::onTabControlEvent(ControlButton& button, ControlButton::Event event)
{
    if (event != ControlButton::Event::TouchDown) {
        button.setSelected(true);
        return;
    }
    if (onTabChange_ && button.tag() != current_)
        onTabChange_(button.tag());
    switchToTab(button.tag());
}

void CCTabLayer::setTabMargin(float left, float top)
{
    setMarginLeft(left);
    setMarginTop(top);
}

void CCTabLayer::refreshTabX()
{
    for (const auto& [button, page, title] : items_) {
        const int index = button->tag();
        button->setX(marginLeft_ + (direction_ == kRow ? (index + 0.5f) * button->width() + index * spacing_ : 0));
        if (title)
            title->setX(button->x());
    }
}

void CCTabLayer::refreshTabY()
{
    for (const auto& [button, page, title] : items_) {
        const float below = direction_ == kRow ? 0 : button->tag() * (spacing_ + button->height());
        button->setY(content_->height() + marginTop_ - below);
        if (title)
            title->setY(button->y());
    }
}

void CCTabLayer::setTabBg(std::string_view picture, engine::Vec2 point)
{
    ui::sprite(this, picture, {.at = point});
}

void CCTabLayer::setBgPosition(engine::Vec2 offset)
{
    content_->setPosition(content_->position() + offset);
}
