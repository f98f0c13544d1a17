/*
 * Shows the pets and the role of a formation as looping figures or list heads, which can be
 * dragged when a dialog is given. A control's create() first resolves its id to a figure and gives
 * null if that fails. A touch then puts a copy into the dialog through DraggedFigure, moves carry
 * it along, and the release reports the drop point with the control's kind and index. Release,
 * cancel and onExit all end in the virtual endDrag(), which removes the copy and restores the
 * control.
 */
#include "dialogs/formation/PetControls.h"

#include "ControlExt/ui/Basics.h"
#include "Scene/map/CCMyPlayer.h"
#include "dialogs/formation/DialogBattleArea.h"
#include "engine/Actions.h"
#include "engine/Animation.h"
#include "gamebase/GameComm.h"
#include "gamebase/VXGamePlayer.h"
#include "logic/pets/VXGameAreaMgr.h"
#include "logic/pets/VXGamePlayerPet.h"
#include "particles/ParticleEffect.h"

using engine::Node;
using engine::Size;
using engine::Sprite;
using engine::SpriteFrame;
using engine::Vec2;

namespace {

// Measured on each axis by itself: 14 right and 14 up is not yet a move, 15 on either axis is.
constexpr float kDragThreshold = 15;
constexpr Size kFigureSize{100, 80};
constexpr int kMostStandingFrames = 20;
constexpr int kFramesOfACopy = 4;
constexpr int kRoleStandingPose = 10;
constexpr int kGlowingFigure = 9020;
constexpr int kOversizeFigure = 9022;

Sprite* loopingSprite(const std::vector<SpriteFrame*>& frames)
{
    auto* sprite = engine::make<Sprite>(frames.empty() ? nullptr : frames.front());
    sprite->setAnchor(ui::kBottom);
    sprite->runAction(engine::act::repeatForever(engine::act::animate(frames, 0.2f)));
    return sprite;
}

// Asks for s_0.png up to mostFrames - 1, so 4 ends at s_3.png. The frames are fetched before the
// sheet leaves the cache; a sheet that fails to load still gives a sprite.
Sprite* standingPet(int figureId, int mostFrames)
{
    const std::string sheet = formatText("monster/monster_%d/fight.plist", figureId);
    engine::FrameCache& cache = engine::frameCache();
    if (!cache.loadSheet(sheet))
        return loopingSprite({});
    Sprite* body = loopingSprite(cache.numbered([](int n) { return formatText("s_%d.png", n); }, 0, mostFrames - 1));
    cache.unloadSheet(sheet);
    return body;
}

} // namespace

void DraggedFigure::begin(Node& dialog, Node* body, Vec2 start)
{
    // The dialog holds one copy at a time: one already there is taken over, and `body` is not
    // added.
    copy_ = dialog.childByTag(kTag);
    if (!copy_)
        copy_ = ui::add(dialog, body, {.tag = kTag, .anchor = Vec2{0.5f, 0.2f}, .z = 10});
    // Set before follow(), which would otherwise measure from the previous drag's start.
    start_ = start;
    follow(start);
}

void DraggedFigure::follow(Vec2 finger)
{
    if (copy_)
        copy_->setPosition(finger);
    // Stays set until end(), so a finger that returns to its start has still moved.
    moved_ =
        moved_ || std::abs(finger.x - start_.x) >= kDragThreshold || std::abs(finger.y - start_.y) >= kDragThreshold;
}

void DraggedFigure::end()
{
    if (const engine::Ref<Node> copy = std::exchange(copy_, nullptr).get())
        copy->removeFromParent();
    moved_ = false;
}

template <class Base>
void PetControl<Base>::onEnter()
{
    Base::onEnter();
    this->listenForTouches(ui::levelPriority(level_) - 2, true);
}

template <class Base>
void PetControl<Base>::onExit()
{
    this->stopListeningForTouches();
    // Without this, a control removed in mid-drag would leave its copy in the dialog.
    endDrag();
    Base::onExit();
}

template <class Base>
void PetControl<Base>::ccTouchMoved(const engine::Touch& touch)
{
    drag_.follow(touch.location);
}

template <class Base>
int PetControl<Base>::figureOf(int id) const
{
    if (!dialog_)
        return id;
    const VXGamePetData* pet = roleData<VXGamePlayerPet>().findPetDataBySeqId(id);
    return pet ? pet->petid : 0;
}

template <class Base>
bool PetControl<Base>::mayDrag() const
{
    return dialog_ && dialog_->isRightTBArea();
}

// The template's members are defined only in this source file, so each base in use is instantiated
// here, after them.
template class PetControl<Sprite>;
template class PetControl<Node>;

CCPetSprControl* CCPetSprControl::create(int level, int id, int stage, bool isRole, DialogBattleArea* dialog)
{
    auto* control = engine::make<CCPetSprControl>(level, stage, dialog);
    return control->initself(id, isRole) ? control : nullptr;
}

bool CCPetSprControl::initself(int id, bool isRole)
{
    setSize(kFigureSize);
    isRole_ = isRole;
    // The own role's figure comes from its attributes and `id` is ignored. Without a dialog,
    // figureOf() hands the id back as the figure.
    if (isRole && dialog_)
        figureId_ = GameComm::getHeadBySexAndPhyle(ownRole().getAttr(attr::kSex), ownRole().getAttr(attr::kPhyle));
    else
        figureId_ = figureOf(id);
    if (!isRole && figureId_ < 1)
        return false;
    body_ = add(createBody());
    return true;
}

Node* CCPetSprControl::createBody() const
{
    if (isRole_) {
        const auto& frames = CCMyPlayer::getMyPlayer()->getFigureFrameArray(figureId_, kRoleStandingPose);
        Sprite* body = loopingSprite({frames.begin(), frames.end()});
        body->setScale(0.877f);
        return body;
    }

    Sprite* body = standingPet(figureId_, kMostStandingFrames);
    if (figureId_ == kGlowingFigure)
        ui::add(body, engine::ParticleEffect::create("NewParticles/pet9020_dj.p"),
                {.at = {body->width() * 1.2f / 2, 0}});
    if (figureId_ == kOversizeFigure)
        body->setScale(0.88f);
    return body;
}

bool CCPetSprControl::ccTouchBegan(const engine::Touch& touch)
{
    // The body stands on the control's origin.
    const engine::Rect area{toWorld({}) - Vec2{kFigureSize.width / 2, 0}, kFigureSize};
    // With the origin at (300, 200) the area spans 250 to 350 across and 200 to 280 up. mayDrag()
    // also ensures that dialog_ is not null below.
    if (!mayDrag() || !area.contains(touch.location))
        return false;
    drag_.begin(*dialog_, createBody(), touch.location);
    body_->setVisible(false);
    return true;
}

void CCPetSprControl::ccTouchEnded(const engine::Touch& touch)
{
    // Unlike a list head, a figure is reported even when the finger hardly moved.
    if (drag_.isShown())
        dialog_->boundItemPos(touch.location, kStageControl, index_);
    endDrag();
}

void CCPetSprControl::endDrag()
{
    PetControl::endDrag();
    body_->setVisible(true);
}

CCPetHeadControl* CCPetHeadControl::create(int level, int id, int position, Size cell, DialogBattleArea* dialog)
{
    auto* control = engine::make<CCPetHeadControl>(level, position, dialog);
    return control->initself(id, cell) ? control : nullptr;
}

bool CCPetHeadControl::initself(int id, Size cell)
{
    petId_ = id;
    figureId_ = figureOf(id);
    if (figureId_ == 0)
        return false;
    head_ = ui::sprite(this, formatText("monster/monster_%d/head.png", figureId_));
    // Keeps 12 of the cell's height free: a head 100 high in a cell of 92 is scaled by 0.8. The
    // lower bound prevents a division by zero.
    head_->setScale((cell.height - 12) / std::max(head_->height(), 1.f));
    setSize(cell);
    return true;
}

Node* CCPetHeadControl::createBody() const
{
    return standingPet(figureId_, kFramesOfACopy);
}

bool CCPetHeadControl::ccTouchBegan(const engine::Touch& touch)
{
    // A pet already in this formation cannot be dragged from the list. The hit test follows later,
    // so a touch beside the cell removes the guide too.
    if (!mayDrag() || VXGameAreaMgr::getInstance()->isPetInMyArea(petId_, dialog_->getCurZfType()))
        return false;
    dialog_->removeGuide();
    if (!engine::Rect{toWorld({}) - center(), size()}.contains(touch.location))
        return false;
    ui::add(head_, engine::ParticleEmitter::create("area/eff_Boom.plist"), {.at = head_->center(), .scale = 3});
    drag_.begin(*dialog_, createBody(), touch.location);
    return true;
}

void CCPetHeadControl::ccTouchEnded(const engine::Touch& touch)
{
    if (drag_.isShown() && drag_.hasMoved())
        dialog_->boundItemPos(touch.location, kListControl, index_);
    endDrag();
}

void CCPetHeadControl::endDrag()
{
    PetControl::endDrag();
    // Clears the burst added when the touch began, along with any other child of the head.
    head_->removeAllChildren();
}
