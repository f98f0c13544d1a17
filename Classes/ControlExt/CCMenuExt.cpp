/*
 * Decides which touches a menu takes and what a lifted finger does to the pressed item. Each menu
 * runs its own tests in ccTouchBegan and then calls beginPress; the menus that cancel a click on a
 * drag record the drag in moved_. The shared ccTouchEnded stops the tracking, calls willLift and
 * hands the pressed item to liftFrom, where each kind of menu activates, keeps or unselects it.
 * The items at the end show their selection mostly through child nodes, which they find again by
 * tag.
 */
#include "ControlExt/CCMenuExt.h"

#include "ControlExt/Effects.h"
#include "ControlExt/ui/Basics.h"
#include "engine/Log.h"
#include "engine/ScrollView.h"

#include <algorithm>

using engine::MenuCallback;
using engine::MenuItem;
using engine::Node;
using engine::Rect;
using engine::Ref;
using engine::Touch;

namespace {

// How far a finger may slide before its click is cancelled.
constexpr float kSimpleSlide = 20;
constexpr float kClipSlide = 15;
constexpr float kLongPressSeconds = 0.4f;

// A null node covers nothing. CCMenuClip relies on this to refuse touches without a clip node,
// while CCMenuSimple tests for null first and then does without the limit.
bool covers(const Node* node, const Touch& touch)
{
    return node && Rect(node->toWorld({}), node->size()).contains(touch.location);
}

engine::ScrollView* scrollViewAround(const Node& node)
{
    for (Node* ancestor = node.parent(); ancestor; ancestor = ancestor->parent()) {
        if (auto* view = dynamic_cast<engine::ScrollView*>(ancestor))
            return view;
    }
    return nullptr;
}

void addButtonEffect(MenuItem& item, const Rect& effectRect)
{
    // An item may be told more than once that it is selected; the tag keeps it at one effect.
    if (!item.childByTag(kSelectionMarkTag))
        ui::add(item, CCBtnEffect::create(item.size(), effectRect),
                {.tag = kSelectionMarkTag, .anchor = ui::kBottomLeft, .z = 2});
}

} // namespace

void CCMenuExt::select(MenuItem* item)
{
    // The same item again is not unselected first, only told once more that it is selected.
    if (MenuItem* previous = pressedItem(); previous && previous != item)
        previous->unselected();
    setPressedItem(item);
    if (item)
        item->selected();
}

void CCMenuExt::ccTouchEnded(const Touch&)
{
    if (!isTracking())
        engine::log("[Menu ccTouchEnded] -- invalid state");
    // A handler may remove this menu or the item from the scene. The two references keep both
    // alive until the function returns.
    const Ref<Node> alive = this;
    stopTracking();
    // Runs even when no item is pressed, so that a long press is ended in that case too.
    willLift();
    if (const Ref<MenuItem> item = pressedItem())
        liftFrom(*item);
}

bool CCMenuExt::beginPress(const Touch& touch)
{
    if (!Menu::ccTouchBegan(touch))
        return false;
    moved_ = false;
    return true;
}

float CCMenuExt::slideOf(const Touch& touch)
{
    // A slide of 12 across and 18 down counts as 18: still a click in CCMenuSimple, whose limit is
    // 20, but a drag in CCMenuSimpleWithClip, whose limit is 15.
    const engine::Vec2 slide = touch.location - touch.start;
    return std::max(std::abs(slide.x), std::abs(slide.y));
}

MenuItem* CCMenuKeeping::keptItem() const
{
    // An item that has left this menu no longer counts as kept, even if something else keeps it
    // alive.
    return kept_ && kept_->parent() == this ? kept_.get() : nullptr;
}

void CCMenuKeeping::SetSelectItem(MenuItem* item)
{
    setPressedItem(item);
    kept_ = item;
}

void CCMenuKeeping::select(MenuItem* item)
{
    // The kept and the pressed item can differ, as after a press on another item that ended as a
    // drag. If they are the same, the base class does the unselecting.
    if (MenuItem* kept = keptItem(); kept && kept != item && kept != pressedItem())
        kept->unselected();
    CCMenuExt::select(item);
    kept_ = item;
}

void CCMenuKeeping::removeAllChildren(bool cleanUp)
{
    // Forgotten before the children go, so that neither the pressed nor the kept item refers to a
    // removed one.
    SetSelectItem(nullptr);
    CCMenuExt::removeAllChildren(cleanUp);
}

bool CCMenuKeeping::refusesReclick(const Touch& touch) const
{
    // A touch that hits no item must not match the absence of a kept item, hence the test for
    // null.
    return !allowReclick_ && keptItem() && itemForTouch(touch) == keptItem();
}

void CCMenuKeeping::click(MenuItem& item, bool activates)
{
    // The earlier item loses its highlight only once the click is complete, so a press on another
    // item that turns into a drag leaves it as it was.
    if (MenuItem* kept = keptItem(); kept && kept != &item)
        kept->unselected();
    // Kept before it is activated, so that a handler which selects another item has the last word.
    kept_ = &item;
    if (activates)
        item.activate();
    if (!keepSelection_) {
        item.unselected();
        SetSelectItem(nullptr);
    }
}

void CCMenuSimple::setLongPress(DelegatePtr delegate)
{
    longPress_ = std::move(delegate);
}

void CCMenuSimple::stopUpdate()
{
    // Serves both ends of a press: it clears the hold before a new one is timed and tells the
    // delegate that the old one is over.
    holdTime_ = 0;
    unscheduleUpdate();
    longPressFired_ = false;
    if (longPress_)
        longPress_->Invoke(nullptr);
}

bool CCMenuSimple::ccTouchBegan(const Touch& touch)
{
    // beginPress comes last because it starts the press; the tests before it refuse a touch
    // without changing anything.
    if (!covers(this, touch) || refusesReclick(touch) || (clipNode_ && !covers(clipNode_, touch)) || !beginPress(touch))
        return false;
    if (longPress_) {
        stopUpdate();
        scheduleUpdate();
    }
    return true;
}

void CCMenuSimple::ccTouchMoved(const Touch& touch)
{
    if (slideOf(touch) < kSimpleSlide)
        return;
    // Stays set until the next press, so sliding back to the item does not bring the click back.
    moved_ = true;
    if (MenuItem* item = pressedItem(); item && item != keptItem())
        item->unselected();
}

void CCMenuSimple::ccTouchCancelled(const Touch& touch)
{
    if (longPress_)
        stopUpdate();
    CCMenuKeeping::ccTouchCancelled(touch);
}

void CCMenuSimple::update(float seconds)
{
    // With frames of 0.25 s the first reaches 0.25 and does nothing; the second reaches 0.5 and
    // calls the delegate, as does each one after it until the press ends.
    holdTime_ += seconds;
    if (holdTime_ < kLongPressSeconds || !longPress_)
        return;
    longPressFired_ = true;
    longPress_->Invoke(pressedItem());
}

void CCMenuSimple::onExit()
{
    // No release will come; the delegate's target may be on its way out too, so it is not told.
    unscheduleUpdate();
    CCMenuKeeping::onExit();
}

void CCMenuSimple::willLift()
{
    // Copied first, because stopUpdate clears longPressFired_ before liftFrom needs it.
    releasedAfterLongPress_ = longPressFired_;
    if (longPress_)
        stopUpdate();
}

void CCMenuSimple::liftFrom(MenuItem& item)
{
    // After a long press the item still becomes the kept one, but its handler is not called.
    if (!moved_)
        click(item, !releasedAfterLongPress_);
}

CCMenuSimpleWithClip* CCMenuSimpleWithClip::createWithArray(const std::vector<MenuItem*>& items)
{
    auto* menu = create();
    for (MenuItem* item : items)
        menu->addChild(item);
    return menu;
}

CCMenuSimpleWithClip* CCMenuSimpleWithClip::createWithArray(const engine::Array* items)
{
    return createWithArray(items ? items->objectsOf<MenuItem>() : std::vector<MenuItem*>());
}

bool CCMenuSimpleWithClip::ccTouchBegan(const Touch& touch)
{
    // Without the clip flag neither test applies, so isClickRepeat(false) has an effect here only
    // while the flag is set.
    if (clips_ && (refusesReclick(touch) || !covers(clipNode_, touch)))
        return false;
    return beginPress(touch);
}

void CCMenuSimpleWithClip::ccTouchMoved(const Touch& touch)
{
    if (slideOf(touch) < kClipSlide)
        return;
    moved_ = true;
    if (MenuItem* item = pressedItem())
        item->unselected();
}

void CCMenuSimpleWithClip::liftFrom(MenuItem& item)
{
    if (!moved_)
        click(item, true);
}

bool CCMenuClip::ccTouchBegan(const Touch& touch)
{
    return covers(clipNode_, touch) && beginPress(touch);
}

void CCMenuClip::ccTouchMoved(const Touch& touch)
{
    // Only recorded here; the item keeps its pressed look until the finger lifts.
    moved_ |= slideOf(touch) >= kClipSlide;
}

void CCMenuClip::liftFrom(MenuItem& item)
{
    // The highlight goes whether or not this was a click. keepSelection_ decides only whether the
    // item stays the pressed one.
    item.unselected();
    if (!moved_)
        item.activate();
    if (!keepSelection_)
        unSelectItem();
}

void CCMenuSelecting::ClearSelectItem()
{
    // Held by a reference, since the callback may remove the item. The callback runs while the
    // item is still the pressed one; after that it is unselected and forgotten.
    const Ref<MenuItem> item = pressedItem();
    if (!item)
        return;
    onDeselect_(*item);
    item->unselected();
    setPressedItem(nullptr);
}

bool CCMenuSelecting::beginSelecting(const Touch& touch)
{
    // A touch that the menu will not take must not cost it its selection.
    const MenuItem* item = itemForTouch(touch);
    if (!item || isTracking() || !isEnabled() || !isShown())
        return false;
    // A new touch on the selected item leaves the selection alone and reports nothing; only a
    // different item makes the old one lose it.
    if (item != pressedItem())
        ClearSelectItem();
    return beginPress(touch);
}

void CCMenuSelectEffect::removeAllChildren(bool cleanUp)
{
    // Done while the items are still in the menu, so that the callback hears of the selected one
    // before it is removed.
    ClearSelectItem();
    CCMenuSelecting::removeAllChildren(cleanUp);
}

bool CCMenuSelectEffect::ccTouchBegan(const Touch& touch)
{
    if (refuseReselect_ && itemForTouch(touch) == pressedItem())
        return false;
    return beginSelecting(touch);
}

bool CCMenuInScrollView::ccTouchBegan(const Touch& touch)
{
    const auto* view = scrollViewAround(*this);
    // A view with no width or no height sets no limit.
    if (view && view->width() != 0 && view->height() != 0 && !covers(view, touch))
        return false;
    return beginSelecting(touch);
}

void CCMenuInScrollView::registerForTouches()
{
    const auto* view = scrollViewAround(*this);
    // One more than the view's priority puts the menu right behind it: a view at -10 gives -9.
    // Without a view the menu keeps its own priority.
    listenForTouches(view ? view->touchPriority() + 1 : touchPriority(), true);
}

void CCMenuInScrollViewExt::ccTouchMoved(const Touch& touch)
{
    // A slide of exactly 15 is still a click here, whereas in CCMenuClip it is already a drag.
    moved_ |= slideOf(touch) > kClipSlide;
}

void CCMenuInScrollViewExt::liftFrom(MenuItem& item)
{
    // Reads and clears the flag in one step. A clicked item is not unselected, so it keeps its
    // highlight.
    if (std::exchange(moved_, false))
        item.unselected();
    else
        item.activate();
}

CCMenuItemSimple* CCMenuItemSimple::create(MenuCallback callback)
{
    return engine::make<CCMenuItemSimple>(std::move(callback));
}

CCMenuItemSimple* CCMenuItemSimple::create(MenuCallback callback, std::string_view picture, engine::Size size)
{
    auto* item = create(std::move(callback));
    // An empty name is valid: the item then has no picture and ignores the size, and selected()
    // draws a frame instead.
    return picture.empty() || item->initSelf(picture, size) ? item : nullptr;
}

bool CCMenuItemSimple::initSelf(std::string_view picture, engine::Size size)
{
    setSize(size);
    picture_ = ui::sprite(this, picture, {.visible = false, .at = ui::kCentered});
    return true;
}

void CCMenuItemSimple::selected()
{
    // With a picture, it is shown. Without one, a frame is added around the item, unless it is
    // already there. An item of 100 by 50 gets a frame of 120 by 68, which stands out by 10 at the
    // sides and 9 above and below.
    if (picture_) {
        picture_->setVisible(true);
    } else if (childByTag(kSelectionMarkTag)) {
        return;
    } else {
        ui::panel(this, "active/select.png",
                  {.size = size() + engine::Size{20, 18},
                   .insets = {30, 30, 50, 80},
                   .tag = kSelectionMarkTag,
                   .at = ui::kCentered});
    }
    MenuItem::selected();
}

void CCMenuItemSimple::unselected()
{
    // The picture is only hidden, to be shown again; the frame is removed and made anew at the
    // next selection.
    if (picture_)
        picture_->setVisible(false);
    else
        removeChildByTag(kSelectionMarkTag);
    MenuItem::unselected();
}

CCMenuItemWithParticles::CCMenuItemWithParticles(MenuCallback callback, Rect effectRect)
    : MenuItem(std::move(callback)), effectRect_(effectRect)
{
}

CCMenuItemWithParticles* CCMenuItemWithParticles::create(MenuCallback callback, Rect effectRect)
{
    return engine::make<CCMenuItemWithParticles>(std::move(callback), effectRect);
}

void CCMenuItemWithParticles::selected()
{
    MenuItem::selected();
    addButtonEffect(*this, effectRect_);
}

void CCMenuItemWithParticles::unselected()
{
    // Removing the mark also lets the next selected() add a new effect, since addButtonEffect does
    // nothing while one is there.
    removeChildByTag(kSelectionMarkTag);
    MenuItem::unselected();
}

CCMenuItemSpriteWithParticles::CCMenuItemSpriteWithParticles(Node* normal, Node* selected, Node* disabled,
                                                             MenuCallback callback, Rect effectRect)
    : MenuItemSprite(normal, selected, disabled, std::move(callback)), effectRect_(effectRect)
{
}

CCMenuItemSpriteWithParticles* CCMenuItemSpriteWithParticles::create(Node* normal, Node* selected, Node* disabled,
                                                                     MenuCallback callback, Rect effectRect)
{
    return engine::make<CCMenuItemSpriteWithParticles>(normal, selected, disabled, std::move(callback), effectRect);
}

void CCMenuItemSpriteWithParticles::selected()
{
    MenuItemSprite::selected();
    addButtonEffect(*this, effectRect_);
}

void CCMenuItemSpriteWithParticles::unselected()
{
    removeChildByTag(kSelectionMarkTag);
    MenuItemSprite::unselected();
}

CCMenuItemImageWithSelectEff* CCMenuItemImageWithSelectEff::create(std::string_view normal, std::string_view selected,
                                                                   std::string_view disabled, MenuCallback callback)
{
    return engine::make<CCMenuItemImageWithSelectEff>(normal, selected, disabled, std::move(callback));
}

void CCMenuItemImageWithSelectEff::setSelectEff(Node* effect, int z, engine::Vec2 position)
{
    // The reference keeps the effect alive until the first selection adds it as a child.
    effect_ = effect;
    effectZ_ = z;
    effectPosition_ = position;
}

void CCMenuItemImageWithSelectEff::selected()
{
    MenuItemImage::selected();
    // Only the first selection adds the effect. Later ones show the same hidden child again, so
    // the effect, its z and its position have to be set before the first.
    if (Node* shown = childByTag(kSelectEffectTag))
        shown->setVisible(true);
    else
        ui::place(this, effect_,
                  {.tag = kSelectEffectTag, .at = effectPosition_, .anchor = ui::kBottomLeft, .z = effectZ_});
}

void CCMenuItemImageWithSelectEff::unselected()
{
    if (Node* shown = childByTag(kSelectEffectTag))
        shown->setVisible(false);
    MenuItemImage::unselected();
}
