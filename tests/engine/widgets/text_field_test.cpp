/*
 * Types into a text field through the headless driver and checks its text, its label, its cursor
 * and the events it reports. SetUp places one field in the running scene and records its events in
 * events_, so a test can compare the whole sequence at the end. Typing counts only while the field
 * is attached, which a tap on it or attachWithIME brings about; a tap elsewhere, the return key or
 * another field attaching ends it.
 */
#include "engine/widgets/text_field.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/input/event_dispatcher.h"
#include "engine/scene/director.h"
#include "tests/engine/widgets/widget_fixture.h"
#include "tests/support/test_fonts.h"

namespace {

using engine::TextField;
using Event = engine::TextField::EventType;

class TextFieldTest : public stackvale::test::WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        field_ = TextField::create("Nick name", stackvale::test::robotoFont(), 24.f);
        // A fatal failure here keeps the test body from running with a null field.
        ASSERT_NE(field_, nullptr);
        field_->setPosition(540.f, 960.f);
        // Events are kept in order, so an unwanted report shows up as well as a missing one.
        field_->addEventListener([this](TextField*, Event e) { events_.push_back(e); });
        scene_->addChild(field_);
    }
    engine::EventDispatcher* dispatcher() {
        return engine::Director::getInstance()->getEventDispatcher();
    }

    TextField* field_ = nullptr;
    std::vector<Event> events_;
};

TEST_F(TextFieldTest, MaximumLengthCountsCharactersNotBytes) {
    field_->setMaxLength(5);
    driver_.tap({540.f, 960.f});
    ASSERT_TRUE(field_->isAttached());
    driver_.type("h\xC3\xA9llo w\xC3\xB6rld");  // "héllo wörld": only "héllo" fits
    EXPECT_EQ(field_->getString(), "h\xC3\xA9llo");
    driver_.type("\xC3\xBC");  // full: nothing inserted, nothing reported
    EXPECT_EQ(field_->getString(), "h\xC3\xA9llo");
    driver_.pressBackspace();
    // The backspace left four characters, so one place is free: the three-byte euro sign takes it
    // and the emoji is dropped.
    driver_.type("\xE2\x82\xAC\xF0\x9F\x98\x80");  // "€😀": the euro sign fits
    EXPECT_EQ(field_->getString(), "h\xC3\xA9ll\xE2\x82\xAC");
    // Four deletions take €, l, l and é, one whole character each whatever its number of bytes.
    driver_.pressBackspace();
    driver_.pressBackspace();
    driver_.pressBackspace();
    driver_.pressBackspace();
    EXPECT_EQ(field_->getString(), "h");
    // Each accepted call of type gives one Insert, however many characters got in; the call on the
    // full field gives none.
    EXPECT_EQ(events_,
              (std::vector<Event>{Event::Attach, Event::Insert, Event::Delete, Event::Insert,
                                  Event::Delete, Event::Delete, Event::Delete, Event::Delete}));
    // Text set by code is cut the same way.
    field_->setString("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9");
    // Seven characters of two bytes each are cut to five, which are ten bytes.
    EXPECT_EQ(field_->getString(), "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9");
}

TEST_F(TextFieldTest, TakesTypingOnlyWhileAttached) {
    driver_.type("ignored");
    EXPECT_EQ(field_->getString(), "");
    EXPECT_FALSE(dispatcher()->isKeyboardRequested());

    driver_.tap({540.f, 960.f});
    EXPECT_TRUE(dispatcher()->isKeyboardRequested());
    // The line break is dropped without ending the input; pressReturn below is what detaches.
    driver_.type("Bob\n");  // control characters are not part of a one-line name
    EXPECT_EQ(field_->getString(), "Bob");
    driver_.tap({100.f, 100.f});  // elsewhere: the keyboard goes away
    EXPECT_FALSE(field_->isAttached());
    EXPECT_FALSE(dispatcher()->isKeyboardRequested());
    driver_.type("!");
    EXPECT_EQ(field_->getString(), "Bob");

    field_->attachWithIME();
    driver_.pressReturn();
    EXPECT_FALSE(field_->isAttached());
    // The typing before the first Attach and after the first Detach left no Insert here.
    EXPECT_EQ(events_, (std::vector<Event>{Event::Attach, Event::Insert, Event::Detach,
                                           Event::Attach, Event::Detach}));
}

TEST_F(TextFieldTest, ShowsThePlaceholderWhileEmpty) {
    field_->setPlaceHolderColor({120, 120, 120, 255});
    field_->setTextColor({255, 255, 255, 255});
    EXPECT_EQ(field_->getLabel()->getString(), "Nick name");
    EXPECT_EQ(field_->getLabel()->getTextColor(), engine::Color4B(120, 120, 120, 255));
    field_->setString("Ann");
    EXPECT_EQ(field_->getLabel()->getString(), "Ann");
    EXPECT_EQ(field_->getLabel()->getTextColor(), engine::Color4B(255, 255, 255, 255));
    field_->setString("");
    EXPECT_EQ(field_->getLabel()->getString(), "Nick name");
}

TEST_F(TextFieldTest, CursorBlinksWhileAttached) {
    field_->setCursorEnabled(true);
    // Enabling the cursor is not enough, the field must be attached as well.
    EXPECT_FALSE(field_->isCursorShowing());
    field_->attachWithIME();
    // Draws the scene anew at each call; the number of commands tells whether the cursor is really
    // drawn, not just flagged as showing.
    const auto commandsWith = [] {
        return engine::Director::getInstance()->renderRunningScene().commands().size();
    };
    EXPECT_TRUE(field_->isCursorShowing());
    const std::size_t shown = commandsWith();
    runFrames(33);  // past 0.5 s
    EXPECT_FALSE(field_->isCursorShowing());
    EXPECT_LT(commandsWith(), shown);
    // 63 frames in all are 1.05 s, past the second change at 1 s.
    runFrames(30);
    EXPECT_TRUE(field_->isCursorShowing());
    // Two fields never both have the keyboard.
    TextField* other = TextField::create("Other", stackvale::test::robotoFont(), 24.f);
    scene_->addChild(other);
    // Attaching this field takes the keyboard from the first one with no explicit detach.
    other->attachWithIME();
    EXPECT_FALSE(field_->isAttached());
    EXPECT_TRUE(other->isAttached());
}

}  // namespace
