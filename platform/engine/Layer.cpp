/*
 * Ties touch and back-key listening to the time a node spends on stage. Setters record what is
 * wanted and act at once only while the layer runs; entering the stage registers whatever was
 * asked for earlier, and leaving withdraws it but keeps the settings for the next entry. The touch
 * priority is either fixed or resolved anew at each registration.
 */
#include "engine/Layer.h"

#include "engine/Director.h"

namespace engine {
namespace {

void coverWindow(Node& node)
{
    node.setSize(winSize());
    node.setAnchor(kAnchorCenter);
    node.setPlacedByCorner(true);
}

} // namespace

Layer::Layer()
{
    coverWindow(*this);
}

Layer::~Layer()
{
    // Keeps the director from holding on to a destroyed layer.
    director().removeBackKeyListener(*this);
}

void Layer::setTouchEnabled(bool enabled)
{
    if (std::exchange(touchEnabled_, enabled) == enabled)
        return;
    if (enabled)
        renewTouchRegistration();
    else
        stopListeningForTouches();
}

void Layer::setTouchPriority(int priority)
{
    const bool hadOwn = !fallbackPriority_;
    fallbackPriority_.reset();
    // Registers again even for an unchanged number if it was a borrowed one until now.
    if (std::exchange(touchPriority_, priority) != priority || !hadOwn)
        renewTouchRegistration();
}

void Layer::takeOfferedTouchPriority(int fallback)
{
    fallbackPriority_ = fallback;
    // Nothing is resolved off stage, so the fallback is what `touchPriority()` reports until then.
    if (!isRunning())
        touchPriority_ = fallback;
    renewTouchRegistration();
}

void Layer::setSwallowsTouches(bool swallows)
{
    if (std::exchange(swallows_, swallows) != swallows)
        renewTouchRegistration();
}

void Layer::renewTouchRegistration()
{
    if (touchEnabled_ && isRunning())
        listenAtResolvedPriority();
}

void Layer::listenAtResolvedPriority()
{
    // With a fallback of -128, an ancestor that offers -200 makes it -200.
    if (fallbackPriority_)
        touchPriority_ = offeredTouchPriorityAbove().value_or(*fallbackPriority_);
    registerForTouches();
}

void Layer::registerForTouches()
{
    listenForTouches(touchPriority_, swallows_);
}

void Layer::setBackKeyEnabled(bool enabled)
{
    backKeyEnabled_ = enabled;
    if (enabled && isRunning())
        director().addBackKeyListener(*this);
    else
        director().removeBackKeyListener(*this);
}

void Layer::onEnter()
{
    // Before the children, so that among equal priorities they are served first.
    if (touchEnabled_ && isOnStage())
        listenAtResolvedPriority();
    if (backKeyEnabled_ && isOnStage())
        director().addBackKeyListener(*this);
    Node::onEnter();
}

void Layer::onExit()
{
    if (touchEnabled_)
        stopListeningForTouches();
    director().removeBackKeyListener(*this);
    Node::onExit();
}

Scene::Scene()
{
    coverWindow(*this);
}

} // namespace engine
