// A node that shows its children only inside its own size. Its scale and rotation do not change that window.
#pragma once

#include "engine/Node.h"
#include "engine/Renderer.h"

class CCNodeClip : public engine::Node {
public:
    static CCNodeClip* create() { return engine::make<CCNodeClip>(); }

    void visit(engine::Renderer& renderer, const engine::Transform& parentToWorld) override
    {
        renderer.pushScissor({(parentToWorld * toParentTransform()).apply(engine::Vec2{}), size()});
        Node::visit(renderer, parentToWorld);
        renderer.popScissor();
    }
};
