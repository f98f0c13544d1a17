#pragma once

// Shows its children only where a stencil node would draw or, inverted, only where it would not.
// For an upright rectangle, Renderer::pushScissor is cheaper.

#include "engine/Node.h"
#include "engine/Renderer.h"

namespace engine {

class ClippingNode : public Node {
public:
    static ClippingNode* create(Node* stencil, MaskOptions options = {});

    // The stencil becomes a child that is never seen, so it is placed like one and runs actions like one.
    void setStencil(Node* stencil);
    Node* stencil() const { return stencil_; }
    void setOptions(MaskOptions options) { options_ = options; }

    void visit(Renderer& renderer, const Transform& parentToWorld) override;

private:
    Ref<Node> stencil_;
    MaskOptions options_;
};

} // namespace engine
