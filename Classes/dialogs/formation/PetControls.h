#pragma once

// The pets of the formation dialogs: the figure on a stage, and the head in the list. In the own formation they can be
// dragged; a copy then follows the finger, and the dialog is told where it was dropped.

#include "engine/Sprite.h"

class DialogBattleArea;

enum BattleAreaControlType { kStageControl = 5001, kListControl = 5002 };

// The copy of a figure that follows the finger.
class DraggedFigure {
public:
    static constexpr int kTag = 40800;

    ~DraggedFigure() { end(); }
    void begin(engine::Node& dialog, engine::Node* body, engine::Vec2 start);
    void follow(engine::Vec2 finger);
    void end();
    bool isShown() const { return copy_ != nullptr; }
    bool hasMoved() const { return moved_; }

private:
    engine::WeakRef<engine::Node> copy_;
    engine::Vec2 start_;
    bool moved_ = false;
};

// What the two controls share. With a dialog a control is draggable, and its id is the pet's sequence id; without one
// the id is the figure's.
template <class Base>
class PetControl : public Base {
public:
    PetControl(int level, int index, DialogBattleArea* dialog) : level_(level), index_(index), dialog_(dialog) {}

    void onEnter() override;
    void onExit() override;
    void ccTouchMoved(const engine::Touch& touch) override;
    void ccTouchCancelled(const engine::Touch&) override { endDrag(); }

protected:
    // 0 for a pet that the role does not have.
    int figureOf(int id) const;
    bool mayDrag() const;
    virtual void endDrag() { drag_.end(); }

    int level_;
    int index_;
    // The control lies inside it.
    DialogBattleArea* dialog_;
    int figureId_ = 0;
    DraggedFigure drag_;
};

class CCPetSprControl : public PetControl<engine::Sprite> {
public:
    using PetControl::PetControl;
    // Null for a pet that the role does not have.
    static CCPetSprControl* create(int level, int id, int stage, bool isRole, DialogBattleArea* dialog);

    bool ccTouchBegan(const engine::Touch& touch) override;
    void ccTouchEnded(const engine::Touch& touch) override;

private:
    bool initself(int id, bool isRole);
    Node* createBody() const;
    void endDrag() override;

    bool isRole_ = false;
    Node* body_ = nullptr;
};

// Drawn around its origin.
class CCPetHeadControl : public PetControl<engine::Node> {
public:
    using PetControl::PetControl;
    static CCPetHeadControl* create(int level, int id, int position, engine::Size cell, DialogBattleArea* dialog);

    bool ccTouchBegan(const engine::Touch& touch) override;
    void ccTouchEnded(const engine::Touch& touch) override;

private:
    bool initself(int id, engine::Size cell);
    Node* createBody() const;
    void endDrag() override;

    int petId_ = 0;
    Node* head_ = nullptr;
};
