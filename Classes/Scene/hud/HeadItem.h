#pragma once

// The plate in the upper left corner: portrait, VIP level, name, level, money, HP and the active buffs.

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "gamebase/Observers.h"
#include "gamebase/VXGamePlayer.h"

class CCObjectNum;

class HeadItem : public engine::Sprite {
public:
    static HeadItem* create(std::string_view picture);
    bool initItem();

    void refreshData() { resetData(); }
    void initBuffMenu();

    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(const engine::Touch& touch) override;
    void ccTouchEnded(const engine::Touch& touch) override;

private:
    void resetData();
    void showVipLevel();
    void showMoney();
    void showHp();

    engine::Node* makeBuffItem(const VXGamePlayerObjPlayerBuff::Entry& buff, const std::string& icon);
    engine::Node* makeBuffRemainder(const VXGamePlayerObjPlayerBuff::Entry& buff);
    void onClickBuf(const engine::Node& item);
    void onTimeDown(int buffId);
    void onRspExpiredBuff();
    void clearBuffLayer();

    engine::Ref<engine::Node> description_;
    engine::Ref<CCObjectNum> vipNumber_;
    engine::Ref<engine::Label> name_;
    engine::Ref<engine::Label> coin_;
    engine::Ref<engine::Label> gold_;
    engine::Ref<engine::Label> level_;
    engine::Ref<engine::Label> hpText_;
    engine::WeakRef<engine::Node> hpBar_;
    engine::WeakRef<engine::Node> buffMenu_;
    bool portraitTouched_ = false;
    Subscription buffExpiry_;
};

// The like for the fighting pet.
class PetHeadItem : public engine::Sprite {
public:
    // Null without a fighting pet.
    static PetHeadItem* create(std::string_view picture);
    bool init();
    void refreshData();

    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(const engine::Touch& touch) override;
    void ccTouchEnded(const engine::Touch& touch) override;

private:
    engine::Ref<engine::Sprite> head_;
    engine::Ref<engine::Label> level_;
    engine::Ref<engine::Label> name_;
    int petId_ = 0;
    // The character window opens on this pet: it knows pets by sequence id, not by kind.
    int petSeqId_ = 0;
};
