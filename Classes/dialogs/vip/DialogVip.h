#pragma once

// The VIP screen: the role's VIP level and progress, a column of the ten levels, and for the chosen one its welfare,
// which each level gives once, and its privileges.

#include "dialogs/DialogSceneComm.h"

class VXGamePlayerVipMgr;
namespace engine {
class Menu;
class MenuItem;
class Sprite;
} // namespace engine

class DialogVip : public DialogSceneComm {
public:
    static constexpr int kLevels = 10;
    static constexpr int kInfoTag = 1000;
    static constexpr int kContentTag = 1005;
    static constexpr int kColumnTag = 1006;
    static constexpr int kLevelMenuTag = 1007;
    static constexpr int kHeaderTag = 1008;

    explicit DialogVip(int level) : DialogSceneComm(level) {}
    ~DialogVip() override;
    static DialogVip* create(int level);
    static DialogVip* open(int level);
    bool init();

    // The light that sweeps over the VIP mark, with a pause between sweeps.
    static engine::Sprite* createLightEffect(float pause);

    void onClickVipItem(int vipLevel);
    void onTakeWeal();
    void onShowInfo(int articleId);
    bool onUpdateMyVip();

    int selectedLevel() const { return selected_; }
    engine::MenuItem* takeButton() const { return takeButton_; }
    engine::Menu* levelMenu() const;

private:
    void buildHeader();
    void buildContent();
    void setExpValue();
    void setVipMenuBtns();
    void setWealItems();
    void setVipPrivilege();
    void setTakeStatus();
    bool canTake(int vipLevel) const;
    int currentLevel() const;

    VXGamePlayerVipMgr* manager_ = nullptr;
    engine::Node* panel_ = nullptr;
    engine::Node* header_ = nullptr;
    engine::Node* content_ = nullptr;
    engine::Node* column_ = nullptr;
    engine::Node* levelPanel_ = nullptr;
    engine::MenuItem* takeButton_ = nullptr;
    float firstLineY_ = 0;
    int selected_ = 1;
};
