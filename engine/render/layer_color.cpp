/*
 * Draws a rectangle of one colour, by default the size of the window. The create methods build a
 * layer, initialise it and hand it to autorelease through finish(). On each draw the corners are
 * coloured and moved to world space; a layer that would change nothing is skipped, and one that
 * covers the whole view first discards what was queued before it.
 */
#include "engine/render/layer_color.h"

#include <algorithm>

#include "engine/scene/director.h"

namespace engine {
namespace {

// Takes ownership of the layer: a failed init deletes it and gives the caller null.
LayerColor* finish(LayerColor* layer, bool ok) {
    if (!ok) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

}  // namespace

LayerColor* LayerColor::create() {
    auto* layer = new LayerColor();
    return finish(layer, layer->init());
}

LayerColor* LayerColor::create(const Color4B& color) {
    const Size& window = Director::getInstance()->getWinSize();
    return create(color, window.width, window.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* layer = new LayerColor();
    return finish(layer, layer->initWithColor(color, width, height));
}

bool LayerColor::init() {
    const Size& window = Director::getInstance()->getWinSize();
    return initWithColor(Color4B(0, 0, 0, 0), window.width, window.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    setAnchorPoint(Vec2::zero());
    setContentSize(Size(width, height));
    // Colour and alpha are kept apart as the node's colour and opacity, and cornerColors joins
    // them again from the displayed values.
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    return true;
}

void LayerColor::cornerColors(Color4B corners[4]) const {
    const Color4B color = premultipliedColor(getDisplayedColor(), getDisplayedOpacity());
    for (int i = 0; i < 4; ++i) {
        corners[i] = color;
    }
}

// True only when the quad surely replaces every pixel of the view. A wrong true would lose visible
// drawing, while a wrong false costs only some overdraw, so doubtful cases answer false.
bool LayerColor::hidesTheView(const Vertex quad[4]) const {
    // These blends replace the background only at full alpha, where SrcAlpha acts as one and
    // OneMinusSrcAlpha as zero; hence the corner check below.
    const bool opaqueBlend =
        (blendFunc_.src == BlendFactor::One || blendFunc_.src == BlendFactor::SrcAlpha) &&
        (blendFunc_.dst == BlendFactor::Zero || blendFunc_.dst == BlendFactor::OneMinusSrcAlpha);
    for (int i = 0; i < 4; ++i) {
        if (quad[i].color.a != 255) {
            return false;
        }
    }
    // Upright (corners given bottom-left, bottom-right, top-left, top-right) and over all of it.
    const bool upright =
        quad[0].position.y == quad[1].position.y && quad[0].position.x == quad[2].position.x &&
        quad[3].position.x == quad[1].position.x && quad[3].position.y == quad[2].position.y;
    if (!opaqueBlend || !upright) {
        return false;
    }
    const Director* director = Director::getInstance();
    const Rect view(director->getVisibleOrigin(), director->getVisibleSize());
    // A mirrored layer still counts as upright but has its corners swapped, so the edges are
    // sorted before comparing.
    const float left = std::min(quad[0].position.x, quad[3].position.x);
    const float right = std::max(quad[0].position.x, quad[3].position.x);
    const float bottom = std::min(quad[0].position.y, quad[3].position.y);
    const float top = std::max(quad[0].position.y, quad[3].position.y);
    return left <= view.getMinX() && right >= view.getMaxX() && bottom <= view.getMinY() &&
           top >= view.getMaxY();
}

void LayerColor::draw(RenderQueue& queue, const AffineTransform& nodeToWorld) {
    const Size& size = getContentSize();
    Color4B colors[4];
    cornerColors(colors);
    // A premultiplied colour of zero alpha is zero throughout, so these blends leave the
    // background as it was. With a Zero destination the same layer would erase what is behind it
    // and must still be drawn.
    const bool keepsBackground = blendFunc_.dst == BlendFactor::One ||
                                 blendFunc_.dst == BlendFactor::OneMinusSrcAlpha ||
                                 blendFunc_.dst == BlendFactor::OneMinusSrcColor;
    const bool transparent =
        colors[0].a == 0 && colors[1].a == 0 && colors[2].a == 0 && colors[3].a == 0;
    if (size.width <= 0.f || size.height <= 0.f || (transparent && keepsBackground)) {
        return;  // nothing to see: a transparent holder layer costs no draw call
    }
    const Vec2 corners[4] = {
        {0.f, 0.f}, {size.width, 0.f}, {0.f, size.height}, {size.width, size.height}};
    Vertex quad[4];
    for (int i = 0; i < 4; ++i) {
        quad[i].position = nodeToWorld.apply(corners[i]);
        quad[i].color = colors[i];
    }
    // Has to come before addQuad, or the layer's own quad would be among those discarded.
    if (hidesTheView(quad)) {
        queue.discardHidden();  // nothing drawn so far could be seen
    }
    queue.addQuad(nullptr, blendFunc_, quad);
}

}  // namespace engine
