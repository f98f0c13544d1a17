#pragma once

// The map dialog: the world, on which a tap offers to teleport, and the current map, on which a tap on an NPC or an
// exit walks there.

#include "dialogs/DialogSceneComm.h"
#include "engine/Sprite.h"

class DialogWorldMap : public DialogSceneComm {
public:
    static constexpr int kTag = 1110001;
    enum Tab { kWorldTab = 850000, kCurrentMapTab };

    using DialogSceneComm::DialogSceneComm;
    static DialogWorldMap* create(int level);
    // On top of the main scene's dialogs.
    static DialogWorldMap* open(int level);
    using DialogSceneComm::initSelf;
    bool initSelf();

    // Sends the own player to that point of the current map, and closes.
    void walkTo(engine::Vec2 point);
    void keyBackClicked() override;

private:
    void addTabs();
    void onClickMenuItem(int tab);
    void onInitWorldMap();
    void onClickMapControl(int mapId) const;
    void onInitCurMap();
    void onClickNpcControl(engine::Vec2 point) { walkTo(point); }
    int controlPriority() const { return touchPriority() - 3; }

    engine::Ref<Node> page_;
    int mapId_ = 0;
};

// The marker of an exit.
class CCEnterySprite : public engine::Sprite {
public:
    CCEnterySprite(engine::Vec2 mapPoint, int priority, DialogWorldMap& dialog);
    static CCEnterySprite* create(engine::Vec2 mapPoint, int priority, DialogWorldMap& dialog);

    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(const engine::Touch& touch) override;

private:
    engine::Vec2 mapPoint_;
    int priority_;
    DialogWorldMap& dialog_; // holds the marker
};
