/*
 * Draws its children through a mask made by another node. The stencil is a child too, so
 * setStencil() keeps the child list in step with stencil_, and visit() hands the renderer two
 * separate drawing steps.
 */
#include "engine/ClippingNode.h"

namespace engine {

ClippingNode* ClippingNode::create(Node* stencil, MaskOptions options)
{
    auto* node = make<ClippingNode>();
    node->setStencil(stencil);
    node->setOptions(options);
    return node;
}

void ClippingNode::setStencil(Node* stencil)
{
    if (stencil == stencil_)
        return;
    removeChild(stencil_);
    stencil_ = stencil;
    addChild(stencil);
}

void ClippingNode::visit(Renderer& renderer, const Transform& parentToWorld)
{
    if (!isVisible())
        return;
    const Transform toWorld = parentToWorld * toParentTransform();
    const auto drawStencil = [&] {
        if (stencil_)
            stencil_->visit(renderer, toWorld);
    };
    const auto drawChildren = [&] {
        // The stencil is among the sorted children and must be skipped, or it would show as
        // content.
        for (const Ref<Node>& child : sortedChildren())
            if (child && child.get() != stencil_.get())
                child->visit(renderer, toWorld);
    };
    renderer.drawMasked(drawStencil, drawChildren, options_);
}

} // namespace engine
