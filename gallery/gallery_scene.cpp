#include "gallery/gallery_scene.h"

#include "engine/render/sprite.h"
#include "engine/scene/director.h"
#include "engine/storage/file_utils.h"
#include "engine/widgets/label.h"
#include "engine/widgets/particle_system.h"
#include "gallery/gallery_pictures.h"

using engine::Color3B;
using engine::Color4B;
using engine::Vec2;

namespace {

constexpr float kCaptionSize = 10.f;
const Color4B kCaptionColour{230, 230, 240, 255};

/// The game's display face; the system copy until the generated assets are there.
std::string galleryFont() {
    const std::string asset = "fonts/BradBunR.ttf";
    return engine::FileUtils::getInstance()->isFileExist(asset)
               ? asset
               : "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";
}

}  // namespace

GalleryScene* GalleryScene::create() {
    auto* scene = new GalleryScene();
    if (!scene->init()) {
        scene->release();
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool GalleryScene::init() {
    if (!Scene::init()) {
        return false;
    }
    font_ = galleryFont();
    engine::Label* title = engine::Label::createWithTTF("Engine gallery", font_, 22.f);
    if (title == nullptr) {
        return false;
    }
    title->setTextColor({255, 255, 255, 255});
    title->enableOutline({200, 40, 90, 255}, 2.f);
    title->setPosition(kDesignWidth / 2.f, kDesignHeight - 30.f);
    addChild(title, 1);

    addSprites(kDesignHeight - 100.f);
    addParticleBurst({kDesignWidth - 60.f, 200.f});
    return true;
}

void GalleryScene::addCaption(const std::string& text, const Vec2& position) {
    engine::Label* caption = engine::Label::createWithTTF(text, font_, kCaptionSize);
    if (caption == nullptr) {
        return;
    }
    caption->setTextColor(kCaptionColour);
    caption->setPosition(position);
    addChild(caption, 1);
}

void GalleryScene::addSprites(float y) {
    engine::Texture2D* tile = gallery::makeMarkedTile(48, {60, 140, 230});
    const struct {
        const char* caption;
        float rotation;
        float scaleX;
        float scaleY;
        Color3B tint;
        uint8_t opacity;
    } sprites[] = {
        {"plain", 0.f, 1.f, 1.f, Color3B::white(), 255},
        {"rotated 30", 30.f, 1.f, 1.f, Color3B::white(), 255},
        {"scaled", 0.f, 1.3f, 0.7f, Color3B::white(), 255},
        {"tinted red", 0.f, 1.f, 1.f, {255, 90, 90}, 255},
        {"faded 50%", 0.f, 1.f, 1.f, Color3B::white(), 128},
    };
    const float spacing = kDesignWidth / 5.f;
    for (std::size_t i = 0; i < std::size(sprites); ++i) {
        const auto& s = sprites[i];
        engine::Sprite* sprite = engine::Sprite::createWithTexture(tile);
        const float x = spacing * (i + 0.5f);
        sprite->setPosition(x, y);
        sprite->setRotation(s.rotation);
        sprite->setScale(s.scaleX, s.scaleY);
        sprite->setColor(s.tint);
        sprite->setOpacity(s.opacity);
        addChild(sprite);
        addCaption(s.caption, {x, y - 40.f});
    }
}

void GalleryScene::addParticleBurst(const Vec2& position) {
    engine::ParticleSystem* burst = engine::ParticleSystem::createWithTotalParticles(80);
    burst->setTexture(gallery::makeSoftDot(16));
    burst->setBlendFunc(engine::BlendFunc::additive());
    burst->setEmissionRate(engine::ParticleSystem::kEmitAllAtOnce);
    burst->setDuration(0.1f);
    burst->setLife(1.2f);
    burst->setLifeVar(0.3f);
    burst->setSpeed(70.f);
    burst->setSpeedVar(25.f);
    burst->setAngleVar(180.f);
    burst->setGravity({0.f, -40.f});
    burst->setStartSize(14.f);
    burst->setEndSize(4.f);
    burst->setStartColor({255, 210, 80, 255});
    burst->setEndColor({255, 60, 40, 0});
    burst->setPosition(position);
    addChild(burst);
    // A new burst every two seconds, for whoever watches the window.
    burst->schedule([burst](float) { burst->resetSystem(); }, 2.f, "burst again");
    addCaption("particle burst", {position.x, position.y - 70.f});
}
