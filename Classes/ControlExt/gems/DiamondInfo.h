// The popup for a gem of the inlay panel. It offers to inlay the gem or to take it out, and to synthesise the next one.
#pragma once

#include "ControlExt/ui/Modal.h"

class VXGameArticlesGem;

class DiamondInfo : public ui::Modal {
public:
    // As the hole index of a gem that lies in the list.
    static constexpr int kFromList = -1;

    DiamondInfo(int level, int gemId, int holeIndex, int slot);
    static DiamondInfo* create(int level, int gemId, int holeIndex, int slot);

    void ClickBtn();
    void ClickCombine();
    // Offers the main button to the guide that teaches inlaying.
    void setGuidePosition() const;

    void ccTouchEnded(const engine::Touch&) override { close(); }

private:
    void initItem();
    void describe(const VXGameArticlesGem* gem);
    void addButtons();
    void setIntoPiece();
    void takeOut();

    int gemId_;
    int holeIndex_;
    int slot_;
    Node* mainButton_ = nullptr;
};
