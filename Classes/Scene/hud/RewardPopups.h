#pragma once

// The two popups that the main scene shows, one at a time, from its queue.

#include "engine/Sprite.h"

// Offers to use or wear an item that is new in the bag.
class getWeaponAction : public engine::Sprite {
public:
    static constexpr int kTag = 19501;

    // Null when the offer is not valid.
    static getWeaponAction* create(std::string_view name, std::string_view image, int articleId, int seqId, int rating,
                                   int count, int cellIndex);

    // Whether the item still lies in its cell, and is worth wearing if it is an ornament.
    bool onActive() const;

    void onEnter() override;

private:
    bool isBetterOrnament() const;
    void buildFrame();
    void buildItem(std::string_view name, std::string_view image);
    void buildButtons();
    void onClickUse();
    void onClickClose();

    int articleId_ = 0;
    int seqId_ = 0;
    int rating_ = 0;
    int count_ = 0;
    int cellIndex_ = 0;
    engine::Ref<engine::Node> useButton_;
};

// Announces a finished achievement until the next touch.
class FinishAchieveAction : public engine::Sprite {
public:
    static constexpr int kTag = 19500;

    // Null for an unknown achievement.
    static FinishAchieveAction* create(int achieveId);

    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(const engine::Touch& touch) override;
};
