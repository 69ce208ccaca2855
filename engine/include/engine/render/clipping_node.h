// Shows its children only where its stencil node draws (or, inverted, only where it does not),
// e.g. a round window cut by a disc. The stencil is drawn in the clipping node's own space and is
// not a child; it joins and leaves the running scene with the clipping node.
//
// Backends receive the group as stencil markers in the render queue; the SDL backend draws the
// content into a target texture and masks it by the stencil's coverage.
//
//   auto* disc = engine::DrawNode::create();
//   disc->drawSolidCircle({r, r}, r, 360, {255, 255, 255, 255});
//   auto* window = engine::ClippingNode::create(disc);
#pragma once

#include "engine/base/ref.h"
#include "engine/scene/node.h"

namespace engine {

class ClippingNode : public Node {
  public:
    /// Without a stencil it clips nothing.
    static ClippingNode* create();
    /// Clips its children to what `stencil` draws.
    static ClippingNode* create(Node* stencil);

    /// Replaces the stencil (retained); none clips nothing.
    void setStencil(Node* stencil);
    Node* getStencil() const { return stencil_.get(); }
    /// A stencil pixel counts where its alpha is above this fraction (0..1); 0, the default,
    /// counts every pixel the stencil covers.
    void setAlphaThreshold(float threshold) { alphaThreshold_ = threshold; }
    float getAlphaThreshold() const { return alphaThreshold_; }
    /// Shows the content only where the stencil does not draw.
    void setInverted(bool inverted) { inverted_ = inverted; }
    bool isInverted() const { return inverted_; }

    void visit(RenderQueue& queue, const AffineTransform& parentToWorld) override;
    void onEnter() override;
    void onExit() override;
    void cleanup() override;

  protected:
    ClippingNode() = default;

  private:
    RefPtr<Node> stencil_;
    float alphaThreshold_ = 0.f;
    bool inverted_ = false;
};

}  // namespace engine
