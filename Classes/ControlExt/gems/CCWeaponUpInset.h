// The inlay panel of the forging dialog: a worn piece with its five sockets, above the paged list of the bag's gems.
// A gem is inlaid by dragging it onto a socket; a tap on a gem or a filled socket opens its popup.
#pragma once

#include "engine/Delegate.h"
#include "engine/Sprite.h"

#include <map>
#include <vector>

class DiamondInWeapon;
class WeaponUpDiamond;
class VXGameArticlesGem;

// What the panel needs of the dialog that shows it.
class GemInlayDialog : public engine::Delegate {
public:
    // Of the dialog's hidden sprite that follows the finger during a drag.
    static constexpr int kDragSpriteTag = 1900;

    // The dialog itself: the parent of that sprite and of the popups.
    virtual engine::Node& dialogNode() = 0;
    virtual void setGemDragging(bool dragging) = 0;
    // The finger has lifted from a gem. During a drag the dialog passes this on to the panel's `addDiamond`.
    virtual void ReplaceSpriteTexture(engine::Vec2 point, const VXGameArticlesGem* gem) = 0;
};

class CCWeaponUpInset : public engine::Sprite {
public:
    CCWeaponUpInset(int level, GemInlayDialog* dialog);
    // Adds itself to the parent. A slot that holds no equipment shows empty frames.
    static CCWeaponUpInset* create(Node* parent, engine::Vec2 position, int level, engine::Size size,
                                   GemInlayDialog* dialog, int slot);

    void setSelectWeapon(int slot);
    // Inlays the gem into the socket at that point of the world, if there is one.
    void addDiamond(engine::Vec2 point, const VXGameArticlesGem* gem);
    void removeDiamond() {}

    // Lists each kind of gem that the bag holds, in the order of the bag.
    void initDiamondMap();
    bool hasInDiamondMap(int articleId) const;

private:
    void initInfo(int slot);
    Node* addEquipment(int slot);
    void addGemList(float height);
    WeaponUpDiamond* addGemCells(Node& container, int pages) const;

    int level_;
    engine::DelegateRef<GemInlayDialog> dialog_;
    std::vector<engine::Ref<DiamondInWeapon>> holes_;
    std::map<int, int> gems_;
    int slot_ = -1;
};

// One socket of the piece.
class DiamondInWeapon : public engine::Sprite {
public:
    DiamondInWeapon(int level, GemInlayDialog* dialog) : level_(level), dialog_(dialog) {}
    // Slot and strengthening level are -1 without equipment.
    static DiamondInWeapon* create(int level, int slot, int strengthening, int holeIndex, GemInlayDialog* dialog);
    void setDiamond(int slot, int strengthening, int holeIndex);
    int holeIndex() const { return holeIndex_; }

    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(const engine::Touch& touch) override;
    void ccTouchMoved(const engine::Touch& touch) override;
    void ccTouchEnded(const engine::Touch& touch) override;

private:
    void onTap();

    int level_;
    int slot_ = -1;
    int strengthening_ = -1;
    int holeIndex_ = 0;
    bool moved_ = false;
    engine::DelegateRef<GemInlayDialog> dialog_;
};

// One cell of the list of gems.
class WeaponUpDiamond : public engine::Sprite {
public:
    static constexpr int kPictureTag = 1800;

    WeaponUpDiamond(int level, const VXGameArticlesGem* gem, GemInlayDialog* dialog);
    // Without a gem the cell is empty.
    static WeaponUpDiamond* create(int level, const VXGameArticlesGem* gem, GemInlayDialog* dialog);
    void setSlot(int slot) { slot_ = slot; }
    bool holdsGem() const { return gemId_ != 0; }

    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(const engine::Touch& touch) override;
    void ccTouchMoved(const engine::Touch& touch) override;
    void ccTouchEnded(const engine::Touch& touch) override;
    void ccTouchCancelled(const engine::Touch& touch) override;

private:
    engine::Sprite* dragSprite() const;
    void openInfo() const;
    void endDrag();

    int level_;
    engine::DelegateRef<GemInlayDialog> dialog_;
    int gemId_;
    int slot_ = -1;
    bool dragging_ = false;
    bool moved_ = false;
};
