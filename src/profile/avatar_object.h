// An `Avatar` drawn as a small sprite tree: the body sprite is the root and carries the brow, eye,
// mouth, clothes and hair sprites, all centred on it. Created with new by the screen that shows it,
// which adds getMainSprite() to its own node and deletes the object when it leaves.
//
//   auto* avatar = new AvatarObject(record.avatar);
//   avatar->setScale(1.5f * u / avatar->getContentSize().width);
//   row->addChild(avatar->getMainSprite());
//
// Numbers from the service may be out of range: a colour outside the table tints and picks
// pictures as colour 0, and a part number without a picture draws that part empty, except the body,
// which falls back to body 0 so the avatar keeps its size.
#pragma once

#include <string>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/render/sprite.h"
#include "profile/avatar.h"

/// The folder every avatar picture folder lives in.
constexpr const char* kAvatarPictureRoot = "tov_service/avatar/256/";

/// How many pictures each drawn part has; its part numbers are 0 to count - 1.
constexpr int kAvatarBodyPieces = 8;
constexpr int kAvatarHairPieces = 16;
constexpr int kAvatarEyePieces = 8;
constexpr int kAvatarBrowPieces = 8;
constexpr int kAvatarMouthPieces = 10;
constexpr int kAvatarClothesPieces = 17;

/// The colour number itself when it is in the table, else 0.
int avatarColorIndex(int color);
/// The table entry of a colour number; colour 0 for numbers outside the table.
const engine::Color3B& avatarColorOf(int color);
/// The picture of part number `part` in the folder `folder` ("hair", "body", ...), e.g.
/// "tov_service/avatar/256/hair/12.png".
std::string avatarPartPicture(const std::string& folder, int part);
/// The eye picture of a part and colour, e.g. "tov_service/avatar/256/eye/3_5.png"; a colour
/// outside the table gives the "_0" picture.
std::string avatarEyePicture(int part, int color);

/// The pictures an avatar shows, one per drawn part (empty: that part shows none).
struct AvatarPictures {
    std::string body, brow, eye, mouth, clothes, hair;
};
/// What `avatar` shows, with the rules above for numbers out of range.
AvatarPictures avatarPicturesOf(const Avatar& avatar);

class AvatarObject {
  public:
    /// A random avatar (every number 0 to 7), with rand() seeded from the clock.
    AvatarObject();
    explicit AvatarObject(const Avatar& avatar);
    /// Takes the sprites off the screen.
    ~AvatarObject();
    AvatarObject(const AvatarObject&) = delete;
    AvatarObject& operator=(const AvatarObject&) = delete;

    /// Replaces the avatar by a random one over every piece of each part, and redraws.
    void genrateRandomAvatar();
    /// Re-applies the current avatar's pictures and tints to the sprites.
    void renderAvatar();
    /// Stores `avatar`, then redraws.
    void renderAvatar(const Avatar& avatar);
    Avatar getAvatar() const { return avatar_; }

    /// The body sprite, root of the tree; the caller adds it to its own node.
    engine::Sprite* getMainSprite() const { return body_.get(); }
    void setPosition(const engine::Vec2& position) { body_->setPosition(position); }
    const engine::Vec2& getPosition() const { return body_->getPosition(); }
    /// Scales the whole tree; getContentSize() keeps reporting the body picture's own size.
    void setScale(float scale) { body_->setScale(scale); }
    const engine::Size& getContentSize() const { return body_->getContentSize(); }

    engine::Sprite* getHairSprite() const { return hair_; }
    engine::Sprite* getEyeSprite() const { return eye_; }
    engine::Sprite* getBrowSprite() const { return brow_; }
    engine::Sprite* getMouthSprite() const { return mouth_; }
    engine::Sprite* getClothesSprite() const { return clothes_; }

  private:
    void buildSprites();

    Avatar avatar_;
    engine::RefPtr<engine::Sprite> body_;
    engine::Sprite* brow_ = nullptr;
    engine::Sprite* eye_ = nullptr;
    engine::Sprite* mouth_ = nullptr;
    engine::Sprite* clothes_ = nullptr;
    engine::Sprite* hair_ = nullptr;
};
