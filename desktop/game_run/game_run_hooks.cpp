#include "desktop/game_run/game_run_hooks.h"

#include <cstdio>
#include <memory>

#include "desktop/autoplay/autoplay_bot.h"
#include "desktop/game_run/run_monitor.h"
#include "engine/base/scheduler.h"
#include "engine/scene/director.h"

namespace {

// After every other per-frame update, so the bot and the limits see the frame's outcome.
constexpr int kAfterEverything = 1 << 30;
// The exit status of a run whose plan could not finish.
constexpr int kBlockedStatus = 3;

struct GameRun {
    std::unique_ptr<RunMonitor> monitor;
    std::unique_ptr<AutoplayBot> bot;
    std::string reportFile;
};

GameRun& gameRun() {
    static GameRun run;
    return run;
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
    engine::Director::getInstance()->getScheduler()->scheduleUpdate(
        &run,
        [&run](float dt) {
            run.monitor->frame(dt);
            if (run.bot && !run.monitor->ended()) {
                run.bot->frame();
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
    if (!run.monitor || run.reportFile.empty()) {
        return status;
    }
    RunSummary summary = run.monitor->summary();
    summary.stored = readStoredProgress();
    summary.city = readCityProgress();
    if (run.bot) {
        summary.profile = run.bot->savedProfile();
        summary.blockedOn = run.bot->blockedOn();
        summary.skipped = run.bot->skipped();
    }
    std::string error;
    if (!writeRunSummary(run.reportFile, summary, error)) {
        std::fprintf(stderr, "stackvale: %s\n", error.c_str());
        return status == 0 ? 1 : status;
    }
    return status;
}

}  // namespace

DesktopRunHooks gameRunHooks() {
    return {launched, finished};
}
