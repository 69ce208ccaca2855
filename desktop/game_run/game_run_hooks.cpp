/*
 * Ties the game's run to the desktop program through two callbacks that share one static GameRun.
 * The launch callback builds the monitor and, for autoplay, the bot, then schedules a per-frame
 * update. In it the monitor looks at the frame first, the tape is marked next, and the bot acts
 * last, while the run has not ended. The exit callback completes the monitor's summary from the
 * store, the bot and the tape, then compares, records or writes it and turns a failure into the
 * exit status.
 */
#include "desktop/game_run/game_run_hooks.h"

#include <rapidjson/document.h>

#include <cstdio>
#include <memory>

#include "desktop/autoplay/autoplay_bot.h"
#include "desktop/game_run/run_monitor.h"
#include "desktop/replay/run_tape_deck.h"
#include "engine/base/scheduler.h"
#include "engine/scene/director.h"

namespace {

// After every other per-frame update, so the bot and the limits see the frame's outcome.
constexpr int kAfterEverything = 1 << 30;
// The exit status of a run whose plan could not finish.
constexpr int kBlockedStatus = 3;
// The exit status of a replay that does not do what its recording did.
constexpr int kDivergedStatus = 4;

// The monitor is null until launched() has run, the bot is null without autoplay, and an empty
// reportFile means that no report was asked for.
struct GameRun {
    std::unique_ptr<RunMonitor> monitor;
    std::unique_ptr<AutoplayBot> bot;
    std::string reportFile;
};

GameRun& gameRun() {
    static GameRun run;
    return run;
}

/// Keeps the tape's marks and ends a replay where its recording ended, or where it first differs.
void followTape(GameRun& run, RunTapeDeck& deck) {
    // The mark is taken even in the frame that ends the run, so it must come before the early
    // return below.
    deck.mark(run.monitor->stateMark());
    if (!deck.replaying() || run.monitor->ended()) {
        return;
    }
    if (!deck.divergence().empty()) {
        std::fprintf(stderr, "stackvale: the replay differs from its recording at %s\n",
                     deck.divergence().c_str());
        run.monitor->end("diverged", kDivergedStatus);
    } else if (deck.replayDone()) {
        // sameReport() compares the end reason too, so the replay ends with the recorded one
        // instead of a reason of its own.
        run.monitor->end(deck.recordedEndReason());
    }
}

/// Whether a replay's report says what its recording's did; a note of the first difference.
bool sameReport(const std::string& recorded, const std::string& replayed, std::string& difference) {
    rapidjson::Document before;
    rapidjson::Document after;
    before.Parse(recorded.c_str());
    after.Parse(replayed.c_str());
    // Both texts must have parsed to objects before GetObject() and FindMember() may be used on
    // them.
    if (before.HasParseError() || !before.IsObject() || after.HasParseError() ||
        !after.IsObject()) {
        difference = "a report cannot be read";
        return false;
    }
    // Members are looked up by name, so their order does not matter, while the order inside nested
    // arrays does. The first mismatch in the recording's order is the one named.
    for (auto& member : before.GetObject()) {
        const auto mine = after.FindMember(member.name);
        if (mine == after.MemberEnd() || mine->value != member.value) {
            difference = std::string("its \"") + member.name.GetString() + "\"";
            return false;
        }
    }
    // The loop cannot see a member that only the replay has, such as an added "profile"; the count
    // does.
    if (after.MemberCount() != before.MemberCount()) {
        difference = "a member the recording has not";
        return false;
    }
    return true;
}

void launched(const DesktopOptions& options) {
    GameRun& run = gameRun();
    run.monitor = std::make_unique<RunMonitor>(options);
    run.reportFile = options.reportFile;
    if (options.autoplay) {
        // The bot's own generator: the game's rand() stays the game's.
        const unsigned int seed = options.seedGiven ? options.seed * 2654435761u + 1u : 20261224u;
        run.bot = std::make_unique<AutoplayBot>(options.autoplayPlan, seed);
    }
    RunTapeDeck* deck = RunTapeDeck::active();
    if (run.bot && deck != nullptr && deck->replaying()) {
        run.bot->mute();
    }
    engine::Director::getInstance()->getScheduler()->scheduleUpdate(
        &run,
        [&run, deck](float dt) {
            // The monitor goes first so that the mark taken in followTape() already holds this
            // frame's scene and round.
            run.monitor->frame(dt);
            if (deck != nullptr) {
                followTape(run, *deck);
            }
            if (run.bot && !run.monitor->ended()) {
                run.bot->frame();
                // A finished plan is tested before a blocked one, so it ends as "tour" with status
                // 0 whatever blockedOn() says.
                if (run.bot->finished()) {
                    run.monitor->end("tour");
                } else if (!run.bot->blockedOn().empty()) {
                    std::fprintf(stderr, "stackvale: the autoplay plan cannot finish: %s\n",
                                 run.bot->blockedOn().c_str());
                    run.monitor->end("blocked", kBlockedStatus);
                }
            }
        },
        kAfterEverything, false);
}

int finished(int status) {
    GameRun& run = gameRun();
    RunTapeDeck* deck = RunTapeDeck::active();
    // The monitor is missing when the program ends before launched() was called; then there is
    // nothing to sum up.
    if (!run.monitor || (run.reportFile.empty() && deck == nullptr)) {
        return status;
    }
    // The monitor fills in only what it watched itself; the store, city, bot and tape fields keep
    // their defaults until set below.
    RunSummary summary = run.monitor->summary();
    summary.stored = readStoredProgress();
    summary.city = readCityProgress();
    if (run.bot) {
        summary.profile = run.bot->savedProfile();
        summary.blockedOn = run.bot->blockedOn();
        summary.skipped = run.bot->skipped();
    }
    if (deck != nullptr) {
        summary.divergence = deck->divergence();
        summary.divergedAt = deck->divergedAt();
    }
    std::string error;
    if (deck != nullptr && deck->replaying() && deck->divergence().empty() &&
        !deck->recordedReport().empty() &&
        !sameReport(deck->recordedReport(), runSummaryJson(summary), error)) {
        std::fprintf(stderr, "stackvale: the replay's report differs from its recording's in %s\n",
                     error.c_str());
        status = kDivergedStatus;
    }
    // The tape receives the same JSON that the report file gets. An earlier non-zero status is
    // kept, so a blocked run still exits with 3 when this fails too.
    if (deck != nullptr && !deck->replaying() &&
        !deck->finishRecording(summary.endReason, runSummaryJson(summary), error)) {
        std::fprintf(stderr, "stackvale: %s\n", error.c_str());
        status = status == 0 ? 1 : status;
    }
    if (!run.reportFile.empty() && !writeRunSummary(run.reportFile, summary, error)) {
        std::fprintf(stderr, "stackvale: %s\n", error.c_str());
        return status == 0 ? 1 : status;
    }
    return status;
}

}  // namespace

DesktopRunHooks gameRunHooks() {
    return {launched, finished};
}
