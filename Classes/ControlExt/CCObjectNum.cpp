/*
 * Builds numbers by cutting one sprite per character out of a strip picture with equally wide
 * cells. A change of number does not patch the old digits: the children are removed and the whole
 * text is laid out again. The fraction keeps its sprites in one batch and skips the rebuild when
 * neither part changed. The control and the badge are put together from a picture and a plain
 * number.
 */
#include "ControlExt/CCObjectNum.h"

#include "ControlExt/ui/Basics.h"
#include "engine/Actions.h"
#include "engine/TextureCache.h"

#include <fmt/format.h>

#include <cstdlib>

using engine::Rect;
using engine::Size;
using engine::Sprite;

namespace {

constexpr int kDigitCells = 10;
constexpr int kFractionCells = 11;
constexpr float kIconMargin = 10;
constexpr float kSmallBadge = 0.8f;
constexpr float kGrownBadge = 1.25f;

} // namespace

CCObjectNum::~CCObjectNum()
{
    if (strip_)
        engine::textureCache().remove(strip_.get());
}

CCObjectNum* CCObjectNum::create(std::string_view strip, int value, float scale, bool pop, bool popOnce, float duration)
{
    auto* number = engine::make<CCObjectNum>();
    number->strip_ = engine::textureCache().load(strip);
    number->digitScale_ = scale;
    number->pop_ = pop;
    number->popOnce_ = popOnce;
    number->duration_ = duration;
    // Comes last, because the layout reads the strip, scale and pop settings stored above.
    number->initNum(value);
    return number;
}

void CCObjectNum::ChangNum(int value)
{
    removeAllChildren();
    initNum(value);
}

void CCObjectNum::initNum(int value)
{
    // Widening to long long first lets the lowest int keep its magnitude: -2147483648 becomes
    // 2147483648. The value is stored even when there is no strip to draw it with.
    value_ = std::llabs(value);
    if (!strip_)
        return;

    const std::string digits = std::to_string(value_);
    const auto count = static_cast<float>(digits.size());
    const Size cell{strip_->size().width / kDigitCells, strip_->size().height};
    setSize(Size{cell.width * count, cell.height} * digitScale_);

    // Where the digits start when they stand side by side at normal size in the middle of the
    // scaled node. With cells 10 wide, three digits and scale 2, the node is 60 wide and
    // packedLeft is 15: the packed centres are 20, 30 and 40, the spread ones 10, 30 and 50.
    const float packedLeft = (width() - count * cell.width) / 2;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const float middle = (static_cast<float>(i) + 0.5f) * cell.width;
        const Rect source{{static_cast<float>(digits[i] - '0') * cell.width, 0}, cell};
        auto* digit = ui::add(this, Sprite::create(strip_.get(), source), {.at = {middle * digitScale_, 0}});
        if (pop_)
            popDigit(*digit, packedLeft + middle);
    }
}

void CCObjectNum::popDigit(Node& digit, float packedX) const
{
    namespace act = engine::act;
    const auto goTo = [this](float x, float scale) {
        return act::spawn({act::moveTo(duration_, {x, 0}), act::scaleTo(duration_, scale)});
    };
    // The spread position is read from digit.x(), so the actions must be built before setX moves
    // the digit to its packed place, where the swelling starts.
    digit.runAction(act::sequence({goTo(digit.x(), digitScale_), popOnce_ ? nullptr : goTo(packedX, 1)}));
    digit.setX(packedX);
}

CCSpriteNumber* CCSpriteNumber::create(std::string_view strip, int numerator, int denominator)
{
    auto* number = engine::make<CCSpriteNumber>();
    number->batch_ = ui::add(number, engine::SpriteBatch::create(strip));
    number->numerator_ = numerator;
    number->denominator_ = denominator;
    number->doLayerOut();
    return number;
}

void CCSpriteNumber::changeNum(int numerator, int denominator)
{
    if (numerator == numerator_ && denominator == denominator_)
        return;
    numerator_ = numerator;
    denominator_ = denominator;
    doLayerOut();
}

void CCSpriteNumber::doLayerOut()
{
    if (!batch_)
        return;
    batch_->removeAllChildren();

    const std::string characters = fmt::format("{}/{}", numerator_, denominator_);
    engine::Texture* strip = batch_->texture();
    const Size cell{strip->size().width / kFractionCells, strip->size().height};
    setSize({cell.width * static_cast<float>(characters.size()), cell.height});
    batch_->setSize(size());

    int x = 0;
    for (const char character : characters) {
        // The strip begins at "/" and has no minus sign.
        if (character != '-') {
            // Counting from '/' makes the slash cell 0 and '3' cell 4.
            const Rect source{{static_cast<float>(character - '/') * cell.width, 0}, cell};
            ui::add(batch_, Sprite::create(strip, source), {.at = {x, cell.height / 2}, .anchor = ui::kLeft});
        }
        // The pen moves for a minus sign too, which leaves an empty cell there. Steps are whole
        // numbers: a cell 18.5 wide advances by 18.
        x += static_cast<int>(cell.width);
    }
}

CCNumberCtrl* CCNumberCtrl::create(std::string_view background, std::string_view icon, std::string_view strip,
                                   int value, Size size)
{
    auto* control = engine::make<CCNumberCtrl>();
    // Set first, since addItem measures the background and the icon's place from it.
    control->setSize(size);
    control->addItem(background, icon, strip, value);
    return control;
}

void CCNumberCtrl::addItem(std::string_view background, std::string_view icon, std::string_view strip, int value)
{
    if (!background.empty())
        ui::panel(this, background, {.size = size(), .insets = {10, 0, 5, height()}});

    auto* picture = ui::sprite(this, icon);
    // Puts the icon 10 inside the left edge, with x counted from the middle: in a control 100
    // wide, an icon 30 wide goes to -50 + 15 + 10 = -25.
    picture->setX(-width() / 2 + picture->width() / 2 + kIconMargin);

    auto* number = CCObjectNum::create(strip, value);
    ui::add(this, number, {.at = {(picture->width() + kIconMargin) / 2, number->height() / 2}});
}

CCNoticeNode* CCNoticeNode::create(int number)
{
    auto* notice = engine::make<CCNoticeNode>();
    notice->initData(number);
    return notice;
}

void CCNoticeNode::initData(int number)
{
    number_ = number;
    badge_ = ui::sprite(this, "comm/notice_red.png", {.scale = number < 10 ? kSmallBadge : 1});
    setSize(badge_->size());
    badge_->setPosition(center());
    digits_ = ui::add(this, CCObjectNum::create("shop/goldn.png", number), {.at = ui::centered({0, 10})});
}

void CCNoticeNode::setNumber(int number)
{
    number_ = number;
    digits_->ChangNum(number);
    // Scale 1 is kept only by a badge that was created with 10 or more and has not dropped below
    // since. Going from 9 to 12 turns 0.8 into 1.25, while 12 to 15 leaves 1.
    if (number < 10)
        badge_->setScale(kSmallBadge);
    else if (badge_->scale() != 1)
        badge_->setScale(kGrownBadge);
}
