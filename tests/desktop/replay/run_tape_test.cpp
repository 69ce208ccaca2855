/*
 * Checks the JSON form of a recorded run from both sides: a tape that is written and parsed again
 * keeps its values, and a damaged one gives no tape but a reason. Both tests start from the same
 * sample tape, and the second edits its text to make the bad cases, so changing a sample value can
 * also mean changing the strings replaced there.
 */
#include "desktop/replay/run_tape.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Kind = engine::InputEvent::Kind;

// A tape with at least one entry in each list, its values picked to be hard to carry through JSON.
RunTape sampleTape() {
    RunTape tape;
    tape.arguments = {"--autoplay=profile", "--seed", "9"};
    tape.seed = 9;
    tape.startTime = 1798219876.903328;
    tape.serviceUrl = "https://127.0.0.1:8443";
    tape.frames = 300;
    tape.endReason = "tour";
    tape.steps = {{1, 1.0 / 60.0}, {120, 0.0123456789}};
    // Ids and points pair up by index: finger 1000 is at (10.5, 20.25) and finger 1001 at (30,
    // 40).
    engine::InputEvent began{Kind::began, {1000, 1001}, {{10.5f, 20.25f}, {30.f, 40.f}}, ""};
    engine::InputEvent text{Kind::text, {}, {}, "Stacking \"Bot\" \xc3\xa9"};
    engine::InputEvent backspace{Kind::backspace, {}, {}, ""};
    // Two inputs share frame 6, so their order within a frame has to survive as well.
    tape.inputs = {{5, began}, {6, text}, {6, backspace}};
    // The explicit length of 12 keeps the zero byte and the x after it; built from a plain C
    // string, the body would stop at 10 bytes. The second answer is a failed request, with status
    // 0 and an error text.
    tape.answers = {{40,
                     {3, true, "https://127.0.0.1:8443/v1/player/registry", true, 200,
                      std::string("{\"id\":41}\n\0x", 12), ""}},
                    {90,
                     {4, false, "https://127.0.0.1:8443/v1/player/get?id=41", false, 0, "",
                      "no whole answer within 20 s"}}};
    tape.adverts = {{50, true}, {51, false}};
    tape.marks = {{1, "splash"}, {200, "mainMenu | diamonds 1000"}};
    tape.reportJson = "{\"endReason\":\"tour\"}";
    return tape;
}

TEST(RunTapeTest, ATapeReadsBackAsItWasWritten) {
    const RunTape tape = sampleTape();
    std::string error;
    const std::optional<RunTape> read = parseRunTape(runTapeJson(tape), error);
    ASSERT_TRUE(read.has_value()) << error;
    EXPECT_EQ(read->arguments, tape.arguments);
    EXPECT_EQ(read->seed, tape.seed);
    EXPECT_EQ(read->startTime, tape.startTime);
    EXPECT_EQ(read->serviceUrl, tape.serviceUrl);
    EXPECT_EQ(read->frames, tape.frames);
    EXPECT_EQ(read->endReason, tape.endReason);
    ASSERT_EQ(read->steps.size(), 2u);
    EXPECT_EQ(read->steps[1].fromFrame, 120);
    // The first step is compared as a float, the second as a full double.
    EXPECT_EQ(static_cast<float>(read->steps[0].seconds), 1.f / 60.f) << "steps exact";
    EXPECT_EQ(read->steps[1].seconds, tape.steps[1].seconds);
    ASSERT_EQ(read->inputs.size(), 3u);
    EXPECT_EQ(read->inputs[0].event.ids, tape.inputs[0].event.ids);
    EXPECT_EQ(read->inputs[0].event.viewPoints[0].x, 10.5f);
    EXPECT_EQ(read->inputs[0].event.viewPoints[1].y, 40.f);
    EXPECT_EQ(read->inputs[1].event.kind, Kind::text);
    EXPECT_EQ(read->inputs[1].event.text, tape.inputs[1].event.text);
    EXPECT_EQ(read->inputs[2].event.kind, Kind::backspace);
    ASSERT_EQ(read->answers.size(), 2u);
    EXPECT_EQ(read->answers[0].answer.body, tape.answers[0].answer.body) << "any bytes";
    EXPECT_TRUE(read->answers[0].answer.post);
    EXPECT_EQ(read->answers[1].answer.error, tape.answers[1].answer.error);
    EXPECT_EQ(read->adverts[1].value, false);
    EXPECT_EQ(read->marks[1].state, tape.marks[1].state);
    EXPECT_EQ(read->reportJson, tape.reportJson);
}

TEST(RunTapeTest, WhatIsNotATapeOfThisVersionIsRefusedWithAReason) {
    const std::string good = runTapeJson(sampleTape());
    // Swaps the first match only. If the writer's spelling changes and the text is no longer
    // found, replace throws, so a case cannot quietly test an undamaged tape.
    auto replaced = [&good](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // Apart from the cut-off first text, each case has a single fault in a good tape, so the
    // refusal comes from that fault.
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"not JSON", "{\"format\":"},
        {"another format", replaced("stackvale-run", "other-run")},
        {"another version", replaced("\"version\":1", "\"version\":2")},
        {"a step of no time", replaced("[120,0.0123456789]", "[120,0.0]")},
        {"an unknown input", replaced("\"backspace\"", "\"shake\"")},
        {"a touch without fingers", replaced("[[1000,10.5,20.25],[1001,30.0,40.0]]", "[]")},
        {"a negative frame", replaced("[51,false]", "[-1,false]")},
        {"an answer without its url", replaced("\"url\":\"https://127.0.0.1:8443/v1/player/get",
                                               "\"where\":\"https://127.0.0.1:8443/v1/player/get")},
        {"a wrong-typed seed", replaced("\"seed\":9", "\"seed\":\"9\"")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared anew for each case, so a reason left by an earlier one cannot pass for this
        // one's.
        std::string error;
        EXPECT_FALSE(parseRunTape(c.text, error).has_value());
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
