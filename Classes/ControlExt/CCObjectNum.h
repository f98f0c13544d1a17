// Numbers drawn with digits that are cut from a strip picture, and the small widgets built on them. Without its strip
// a number is an empty node.
#pragma once

#include "engine/Sprite.h"
#include "engine/Texture.h"

#include <string_view>

// The strip holds "0" to "9". The digits are centred on the node's bottom edge, not on its middle.
class CCObjectNum : public engine::Sprite {
public:
    ~CCObjectNum() override;
    // With `pop` the digits swell from their normal size to `scale` over `duration`, and go back unless `popOnce`.
    static CCObjectNum* create(std::string_view strip, int value, float scale = 1, bool pop = false,
                               bool popOnce = true, float duration = 0.2f);

    void ChangNum(int value);
    // What is shown: the value without its sign.
    long long value() const { return value_; }

private:
    void initNum(int value);
    void popDigit(Node& digit, float packedX) const;

    engine::Ref<engine::Texture> strip_;
    long long value_ = 0;
    float digitScale_ = 1;
    bool pop_ = false;
    bool popOnce_ = true;
    float duration_ = 0;
};

// A fraction. The strip holds "/" and then "0" to "9".
class CCSpriteNumber : public engine::Sprite {
public:
    static CCSpriteNumber* create(std::string_view strip, int numerator, int denominator);
    void changeNum(int numerator, int denominator);

private:
    void doLayerOut();

    int numerator_ = 0;
    int denominator_ = 0;
    engine::Ref<engine::SpriteBatch> batch_;
};

// An icon and a number, as for a currency. It is drawn around its origin.
class CCNumberCtrl : public engine::Node {
public:
    // An empty background is none.
    static CCNumberCtrl* create(std::string_view background, std::string_view icon, std::string_view strip, int value,
                                engine::Size size);

private:
    void addItem(std::string_view background, std::string_view icon, std::string_view strip, int value);
};

// The red badge with a number.
class CCNoticeNode : public engine::Sprite {
public:
    static CCNoticeNode* create(int number);
    int number() const { return number_; }
    void setNumber(int number);

private:
    void initData(int number);

    int number_ = 0;
    Node* badge_ = nullptr;
    CCObjectNum* digits_ = nullptr;
};
