/*
 * Checks how an AvatarObject turns the part and colour numbers of an Avatar into a body sprite
 * with five child sprites. Most tests build the numbers with makeAvatar, let the object render
 * them, and read the result back through drawnBy as picture paths and tints. Others look at
 * drawing order, scaling, the random generators and what deletion does to the scene tree. The
 * texture cache's list of missing files and the fixed random seed are shared between tests, so the
 * fixture's TearDown checks the first and resets both.
 */
#include "profile/avatar_object.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/random_seed.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_cache.h"
#include "tests/support/headless_env.h"

namespace {

// A picture's path is this root, a folder and the part number, as in hair/12.png. Eyes add their
// colour, so eye 3 in colour 5 is eye/3_5.png.
const std::string kRoot = "tov_service/avatar/256/";

// Body, mouth and clothes take just a part number and get colour 0, because their colours do not
// show. Background and frame keep the defaults of Avatar.
Avatar makeAvatar(int body, AvatarPiece hair, AvatarPiece eye, AvatarPiece brow, int mouth,
                  int clothes) {
    Avatar a;
    a.body = {body, 0};
    a.hair = hair;
    a.eye = eye;
    a.brow = brow;
    a.mouth = {mouth, 0};
    a.clothes = {clothes, 0};
    return a;
}

// A sprite without a texture gives an empty string, which is how the expected values below say
// that a part draws nothing.
std::string pictureOf(const engine::Sprite* sprite) {
    return sprite->getTexture() != nullptr ? sprite->getTexture()->getPath() : "";
}

/// What the six sprites show, bottom to top, and the two tints.
struct Drawn {
    // drawnBy and the case table fill these fields by position, so their order matters: two
    // swapped paths would still compile.
    std::string body, brow, eye, mouth, clothes, hair;
    engine::Color3B hairTint, browTint;
};

// Takes copies of the paths and tints, so a result can still be compared after the same avatar has
// been rendered again.
Drawn drawnBy(const AvatarObject& avatar) {
    return {pictureOf(avatar.getMainSprite()),    pictureOf(avatar.getBrowSprite()),
            pictureOf(avatar.getEyeSprite()),     pictureOf(avatar.getMouthSprite()),
            pictureOf(avatar.getClothesSprite()), pictureOf(avatar.getHairSprite()),
            avatar.getHairSprite()->getColor(),   avatar.getBrowSprite()->getColor()};
}

class AvatarObjectTest : public stackvale::test::EngineTest {
  protected:
    void TearDown() override {
        // Numbers without a picture draw nothing; they never ask for a file that is not there.
        EXPECT_TRUE(engine::TextureCache::getInstance()->getMissingPaths().empty());
        // The list belongs to a singleton, so it is emptied here; otherwise one missing file would
        // fail the tests that follow too.
        engine::TextureCache::getInstance()->clearMissingPaths();
        engine::clearFixedRandomSeed();
        EngineTest::TearDown();
    }
};

TEST_F(AvatarObjectTest, DrawsEachPartFromItsPictureAndNumbersWithoutOneSafely) {
    struct Case {
        const char* what;
        Avatar avatar;
        Drawn drawn;
    };
    // The cases sit on the borders of the valid numbers: 0 to 7 for body, eye, brow and colours, 0
    // to 15 for hair, 0 to 9 for mouth and 0 to 16 for clothes. Hair 15 has a picture and hair 16
    // draws nothing, while body 8 becomes body 0. A colour of 8 or -1 counts as 0, so eye 4 with
    // colour -1 shows eye/4_0.png.
    const Case cases[] = {
        {"in range",
         makeAvatar(2, {12, 3}, {3, 5}, {1, 6}, 9, 16),
         {kRoot + "body/2.png", kRoot + "brow/1.png", kRoot + "eye/3_5.png", kRoot + "mouth/9.png",
          kRoot + "clothes/16.png", kRoot + "hair/12.png", avatarColors[3], avatarColors[6]}},
        {"past every count: the body falls back to 0, the others draw empty",
         makeAvatar(8, {16, 0}, {8, 0}, {8, 0}, 10, 17),
         {kRoot + "body/0.png", "", "", "", "", "", avatarColors[0], avatarColors[0]}},
        {"negative parts",
         makeAvatar(-1, {-1, 0}, {-3, 0}, {-1, 0}, -1, -1),
         {kRoot + "body/0.png", "", "", "", "", "", avatarColors[0], avatarColors[0]}},
        {"colours outside the table tint and pick pictures as colour 0",
         makeAvatar(0, {0, 8}, {4, -1}, {0, 1000}, 0, 0),
         {kRoot + "body/0.png", kRoot + "brow/0.png", kRoot + "eye/4_0.png", kRoot + "mouth/0.png",
          kRoot + "clothes/0.png", kRoot + "hair/0.png", avatarColors[0], avatarColors[0]}},
        {"an eye colour past the table",
         makeAvatar(7, {15, 7}, {7, 9}, {7, -5}, 0, 0),
         {kRoot + "body/7.png", kRoot + "brow/7.png", kRoot + "eye/7_0.png", kRoot + "mouth/0.png",
          kRoot + "clothes/0.png", kRoot + "hair/15.png", avatarColors[7], avatarColors[0]}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The constructor already renders, so the sprites can be read without a call to
        // renderAvatar.
        AvatarObject avatar(c.avatar);
        const Drawn drawn = drawnBy(avatar);
        EXPECT_EQ(drawn.body, c.drawn.body);
        EXPECT_EQ(drawn.brow, c.drawn.brow);
        EXPECT_EQ(drawn.eye, c.drawn.eye);
        EXPECT_EQ(drawn.mouth, c.drawn.mouth);
        EXPECT_EQ(drawn.clothes, c.drawn.clothes);
        EXPECT_EQ(drawn.hair, c.drawn.hair);
        EXPECT_EQ(drawn.hairTint, c.drawn.hairTint);
        EXPECT_EQ(drawn.browTint, c.drawn.browTint);
        // The screens divide by this.
        EXPECT_GT(avatar.getContentSize().width, 0.f);
        EXPECT_EQ(avatar.getAvatar(), c.avatar) << "the numbers are kept as given";
    }
}

TEST_F(AvatarObjectTest, PartsLieCentredOnTheBodyInDrawingOrderWithTheTintedOnesPremultiplied) {
    AvatarObject avatar(makeAvatar(1, {2, 3}, {4, 5}, {6, 7}, 0, 1));
    engine::Sprite* body = avatar.getMainSprite();
    const std::vector<engine::Node*> expected = {avatar.getBrowSprite(), avatar.getEyeSprite(),
                                                 avatar.getMouthSprite(), avatar.getClothesSprite(),
                                                 avatar.getHairSprite()};
    // Listed from bottom to top: the hair comes last and covers the others. The body is missing
    // because it is the parent of all five.
    EXPECT_EQ(body->getSortedChildren(), expected);
    // Children are placed in the body's own space, measured from its lower left corner, so half
    // its size is its middle. A body of 200 by 200 would put each part at (100, 100).
    const engine::Vec2 centre(body->getContentSize().width / 2.f,
                              body->getContentSize().height / 2.f);
    for (engine::Node* part : expected) {
        EXPECT_EQ(part->getPosition(), centre);
    }
    EXPECT_EQ(avatar.getHairSprite()->getBlendFunc(), engine::BlendFunc::alphaPremultiplied());
    EXPECT_EQ(avatar.getBrowSprite()->getBlendFunc(), engine::BlendFunc::alphaPremultiplied());
}

TEST_F(AvatarObjectTest, OnlyTheHairBrowAndEyeColoursShowOnScreen) {
    const Avatar start = makeAvatar(3, {5, 1}, {2, 2}, {4, 4}, 6, 7);
    AvatarObject avatar(start);
    const Drawn before = drawnBy(avatar);

    // Changes just the numbers that have no effect on the picture. They must still be stored,
    // which the getAvatar check below confirms.
    Avatar unseen = start;
    unseen.body.color = 5;
    unseen.mouth.color = 6;
    unseen.clothes.color = 7;
    unseen.background = {3, 3};
    unseen.frame = {2, 2};
    avatar.renderAvatar(unseen);
    const Drawn same = drawnBy(avatar);
    EXPECT_EQ(same.body, before.body);
    EXPECT_EQ(same.eye, before.eye);
    EXPECT_EQ(same.hair, before.hair);
    EXPECT_EQ(same.hairTint, before.hairTint);
    EXPECT_EQ(same.browTint, before.browTint);
    EXPECT_EQ(avatar.getAvatar(), unseen);

    // Hair colour goes from 1 to 6 and eye colour from 2 to 7. The hair keeps hair/5.png and
    // changes its tint, while the eye moves from eye/2_2.png to eye/2_7.png.
    Avatar recoloured = unseen;
    recoloured.hair.color = 6;
    recoloured.eye.color = 7;
    avatar.renderAvatar(recoloured);
    const Drawn after = drawnBy(avatar);
    EXPECT_EQ(after.hair, before.hair) << "the hair colour is a tint, not another picture";
    EXPECT_EQ(after.hairTint, avatarColors[6]);
    EXPECT_EQ(after.eye, kRoot + "eye/2_7.png") << "the eye colour is baked into its picture";
}

TEST_F(AvatarObjectTest, ScalingShrinksTheWholeTreeButNotItsReportedSize) {
    AvatarObject avatar(makeAvatar(0, {0, 0}, {0, 0}, {0, 0}, 0, 0));
    const engine::Size natural = avatar.getContentSize();
    // The a term of the world transform is the horizontal scale for an unrotated node, so this
    // product is the hair's width on screen. Halving it shows that the scale reaches the children.
    const float hairWorldWidth = avatar.getHairSprite()->getNodeToWorldTransform().a *
                                 avatar.getHairSprite()->getContentSize().width;
    avatar.setScale(0.5f);
    // The reported size stays unscaled, so a scale worked out from it comes out the same however
    // often it is applied.
    EXPECT_EQ(avatar.getContentSize(), natural);
    EXPECT_FLOAT_EQ(avatar.getHairSprite()->getNodeToWorldTransform().a *
                        avatar.getHairSprite()->getContentSize().width,
                    hairWorldWidth * 0.5f);
}

TEST_F(AvatarObjectTest, RandomAvatarsDrawTheirNumbersInOrderWithinTheirRanges) {
    // Must come before the avatar is made, because the default constructor draws its random
    // numbers at once. Seeding std::rand with the same value then replays them.
    engine::setFixedRandomSeed(4242);
    AvatarObject avatar;
    std::srand(4242);
    // Eight pieces with a part and a colour each make sixteen draws, all taken modulo 8.
    int draws[16];
    for (int& d : draws) {
        d = std::rand() % 8;
    }
    Avatar expected;
    // The order of the draws is part of what is tested: body, hair, background, frame, clothes,
    // mouth, eye, brow, with part before colour. Moving one draw changes every later piece for the
    // same seed.
    expected.body = {draws[0], draws[1]};
    expected.hair = {draws[2], draws[3]};
    expected.background = {draws[4], draws[5]};
    expected.frame = {draws[6], draws[7]};
    expected.clothes = {draws[8], draws[9]};
    expected.mouth = {draws[10], draws[11]};
    expected.eye = {draws[12], draws[13]};
    expected.brow = {draws[14], draws[15]};
    EXPECT_EQ(avatar.getAvatar(), expected);

    // The wider generator reaches every piece of the parts that have more than eight.
    int highestHair = 0, highestClothes = 0, highestMouth = 0;
    // Enough rounds to meet the highest numbers. If the draws are even, the chance that 400 of
    // them miss one of 17 clothes is (16/17)^400, about 3 in 100 billion.
    for (int i = 0; i < 400; ++i) {
        avatar.genrateRandomAvatar();
        const Avatar a = avatar.getAvatar();
        for (const AvatarPiece* piece : {&a.body, &a.eye, &a.brow, &a.background, &a.frame}) {
            ASSERT_GE(piece->part, 0);
            ASSERT_LT(piece->part, 8);
        }
        for (const AvatarPiece* piece :
             {&a.body, &a.hair, &a.eye, &a.brow, &a.mouth, &a.clothes, &a.background, &a.frame}) {
            ASSERT_GE(piece->color, 0);
            ASSERT_LT(piece->color, 8);
        }
        ASSERT_LT(a.hair.part, 16);
        ASSERT_LT(a.clothes.part, 17);
        ASSERT_LT(a.mouth.part, 10);
        highestHair = std::max(highestHair, a.hair.part);
        highestClothes = std::max(highestClothes, a.clothes.part);
        highestMouth = std::max(highestMouth, a.mouth.part);
        // Shows that the generator also renders again and does not just change the numbers.
        EXPECT_EQ(pictureOf(avatar.getHairSprite()),
                  kRoot + "hair/" + std::to_string(a.hair.part) + ".png");
    }
    EXPECT_EQ(highestHair, 15);
    EXPECT_EQ(highestClothes, 16);
    EXPECT_EQ(highestMouth, 9);
}

TEST_F(AvatarObjectTest, GoingTakesTheSpritesOffTheScreen) {
    engine::RefPtr<engine::Node> row(engine::Node::create());
    auto* avatar = new AvatarObject(makeAvatar(0, {0, 0}, {0, 0}, {0, 0}, 0, 0));
    // This reference keeps the body alive after the avatar is deleted, so that its children can
    // still be counted.
    engine::RefPtr<engine::Sprite> body(avatar->getMainSprite());
    row->addChild(body.get());
    // Deletion has to undo two links: the body leaves the row it was added to, and the five parts
    // leave the body.
    delete avatar;
    EXPECT_EQ(row->getChildrenCount(), 0u);
    EXPECT_EQ(body->getChildrenCount(), 0u);
}

}  // namespace
