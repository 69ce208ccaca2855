#include "engine/render/layer_color.h"

#include "engine/scene/director.h"

namespace engine {
namespace {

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

void LayerColor::draw(RenderQueue& queue, const AffineTransform& nodeToWorld) {
    const Size& size = getContentSize();
    Color4B colors[4];
    cornerColors(colors);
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
    queue.addQuad(nullptr, blendFunc_, quad);
}

}  // namespace engine
