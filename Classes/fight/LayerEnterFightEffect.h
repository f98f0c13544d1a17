#pragma once

// The way from the map into a battle: for a battle between players two banners and a title, then for every battle a
// fade to black, at whose end the fight scene is pushed. It takes every touch meanwhile.

#include "ControlExt/ui/Modal.h"
#include "ControlExt/ui/Place.h"
#include "gamebase/GameDelegate.h"

namespace vx {
enum rsp_fight_scene_SCENE_TYPE : int;
}
struct VXGameFightObjLeader;

// A banner that slides in with one side's leader.
class SpriteBeatMemberInfo : public engine::Node {
public:
    using Kind = vx::rsp_fight_scene_SCENE_TYPE;

    // A flipped banner comes from the right.
    static SpriteBeatMemberInfo* create(Kind kind, bool flipped, bool showOwnLeader);
    Kind kind() const { return kind_; }
    // Gets the banner when it has arrived.
    void setEndCallback(DelegatePtr callback) { onEnd_ = std::move(callback); }

private:
    bool initItem(Kind kind, bool flipped, bool showOwnLeader);
    void addInfo(const VXGameFightObjLeader& leader);
    void addHead(const VXGameFightObjLeader& leader);
    void effectEnd();
    float direction() const { return flipped_ ? -1 : 1; }

    Kind kind_{};
    bool flipped_ = false;
    Node* panel_ = nullptr;
    DelegatePtr onEnd_;
};

class LayerEnterFightEffect : public ui::Modal {
public:
    static constexpr int kZ = 600;

    LayerEnterFightEffect() : Modal(ui::Priority{-5000}) {}
    static LayerEnterFightEffect* create(vx::rsp_fight_scene_SCENE_TYPE kind);
    // On `host`, the main scene's layer, above all that the map shows.
    static LayerEnterFightEffect* open(ui::Parent host, vx::rsp_fight_scene_SCENE_TYPE kind);

private:
    bool initItem(vx::rsp_fight_scene_SCENE_TYPE kind);
    void createSprTxt(const SpriteBeatMemberInfo& banner);
    void onEffectEnd() { createBlackBg(); }
    void createBlackBg();
    void enterFightScene();
};
