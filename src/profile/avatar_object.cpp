/*
 * Turns an avatar's numbers into picture paths and tints, and shows them on a body sprite with
 * five child sprites. The sprites are made once, by buildSprites(); each later change of avatar
 * goes through renderAvatar(), which takes the paths from avatarPicturesOf() and puts them on the
 * same sprites. Numbers are checked while paths and colours are worked out, so the stored avatar
 * keeps the values it was given and getAvatar() returns them unchanged.
 */
#include "profile/avatar_object.h"

#include <cstdlib>

#include "engine/base/random_seed.h"

namespace {

// Part numbers start at 0: with 8 pieces, 7 has a picture, while 8 and -1 have none.
bool hasPicture(int part, int pieces) {
    return part >= 0 && part < pieces;
}

/// A part's picture, or none when the number has no picture.
std::string partPictureOrNone(const std::string& folder, int part, int pieces) {
    return hasPicture(part, pieces) ? avatarPartPicture(folder, part) : std::string();
}

// The sprites are reused between avatars, so an empty path must clear the texture, or the part of
// the avatar shown before would stay visible.
void showPicture(engine::Sprite* sprite, const std::string& path) {
    if (path.empty()) {
        sprite->setTexture(static_cast<engine::Texture2D*>(nullptr));
    } else {
        sprite->setTexture(path);
    }
}

// Gives 0 to range - 1; `range` must be above 0, since the remainder by zero is undefined.
int randomBelow(int range) {
    return std::rand() % range;
}

/// Draws the sixteen numbers in the order both generators share.
Avatar randomAvatar(int hairRange, int clothesRange, int mouthRange) {
    // One statement per draw fixes the order of the rand() calls; swapping two lines would give a
    // different avatar for the same seed.
    Avatar a;
    a.body.part = randomBelow(8);
    a.body.color = randomBelow(8);
    a.hair.part = randomBelow(hairRange);
    a.hair.color = randomBelow(8);
    a.background.part = randomBelow(8);
    a.background.color = randomBelow(8);
    a.frame.part = randomBelow(8);
    a.frame.color = randomBelow(8);
    a.clothes.part = randomBelow(clothesRange);
    a.clothes.color = randomBelow(8);
    a.mouth.part = randomBelow(mouthRange);
    a.mouth.color = randomBelow(8);
    a.eye.part = randomBelow(8);
    a.eye.color = randomBelow(8);
    a.brow.part = randomBelow(8);
    a.brow.color = randomBelow(8);
    return a;
}

}  // namespace

int avatarColorIndex(int color) {
    return color >= 0 && color < kAvatarColorCount ? color : 0;
}

const engine::Color3B& avatarColorOf(int color) {
    return avatarColors[static_cast<std::size_t>(avatarColorIndex(color))];
}

std::string avatarPartPicture(const std::string& folder, int part) {
    return std::string(kAvatarPictureRoot) + folder + "/" + std::to_string(part) + ".png";
}

// The eye's colour selects a file instead of a tint, which is why renderAvatar() tints just the
// brow and the hair.
std::string avatarEyePicture(int part, int color) {
    return std::string(kAvatarPictureRoot) + "eye/" + std::to_string(part) + "_" +
           std::to_string(avatarColorIndex(color)) + ".png";
}

AvatarPictures avatarPicturesOf(const Avatar& avatar) {
    AvatarPictures pictures;
    // The screens divide by the avatar's width, so the body always has a picture.
    pictures.body = avatarPartPicture(
        "body", hasPicture(avatar.body.part, kAvatarBodyPieces) ? avatar.body.part : 0);
    pictures.brow = partPictureOrNone("brow", avatar.brow.part, kAvatarBrowPieces);
    // The part is checked here because avatarEyePicture() checks the colour alone.
    pictures.eye = hasPicture(avatar.eye.part, kAvatarEyePieces)
                       ? avatarEyePicture(avatar.eye.part, avatar.eye.color)
                       : std::string();
    pictures.mouth = partPictureOrNone("mouth", avatar.mouth.part, kAvatarMouthPieces);
    pictures.clothes = partPictureOrNone("clothes", avatar.clothes.part, kAvatarClothesPieces);
    pictures.hair = partPictureOrNone("hair", avatar.hair.part, kAvatarHairPieces);
    return pictures;
}

AvatarObject::AvatarObject() {
    // This reseeds std::rand() for the whole program, not just for this object.
    std::srand(engine::randomSeedForNow());
    // Stays below 8 for each part, so hair 8 to 15, clothes 8 to 16 and mouths 8 and 9 cannot come
    // up here.
    avatar_ = randomAvatar(8, 8, 8);
    buildSprites();
}

AvatarObject::AvatarObject(const Avatar& avatar) : avatar_(avatar) {
    buildSprites();
}

AvatarObject::~AvatarObject() {
    body_->removeAllChildrenWithCleanup(true);
    body_->removeFromParentAndCleanup(true);
}

void AvatarObject::buildSprites() {
    body_ = engine::Sprite::create();
    // Every part is drawn in the order added: body, brow, eye, mouth, clothes, hair.
    brow_ = engine::Sprite::create();
    brow_->setBlendFunc(engine::BlendFunc::alphaPremultiplied());
    eye_ = engine::Sprite::create();
    mouth_ = engine::Sprite::create();
    clothes_ = engine::Sprite::create();
    hair_ = engine::Sprite::create();
    hair_->setBlendFunc(engine::BlendFunc::alphaPremultiplied());
    // The part members are plain pointers: they stay usable as long as the body, held by body_,
    // keeps these children.
    for (engine::Sprite* part : {brow_, eye_, mouth_, clothes_, hair_}) {
        body_->addChild(part);
    }
    renderAvatar();
}

void AvatarObject::genrateRandomAvatar() {
    // The ranges must match the piece counts of hair, clothes and mouth; a larger one could draw a
    // part without a picture.
    avatar_ = randomAvatar(16, 17, 10);
    renderAvatar();
}

void AvatarObject::renderAvatar(const Avatar& avatar) {
    avatar_ = avatar;
    renderAvatar();
}

void AvatarObject::renderAvatar() {
    const AvatarPictures pictures = avatarPicturesOf(avatar_);
    // The body's picture goes first, because the centre worked out below comes from its size.
    body_->setTexture(pictures.body);
    showPicture(brow_, pictures.brow);
    showPicture(eye_, pictures.eye);
    showPicture(mouth_, pictures.mouth);
    showPicture(clothes_, pictures.clothes);
    showPicture(hair_, pictures.hair);
    brow_->setColor(avatarColorOf(avatar_.brow.color));
    hair_->setColor(avatarColorOf(avatar_.hair.color));

    // Child positions count from the body's lower left corner: a body of 200 by 200 puts each part
    // at (100, 100).
    const engine::Vec2 centre(body_->getContentSize().width * 0.5f,
                              body_->getContentSize().height * 0.5f);
    for (engine::Sprite* part : {brow_, eye_, mouth_, clothes_, hair_}) {
        part->setPosition(centre);
    }
}
