// The game in a browser page: the same game, options, bot and report as the desktop program, on
// the page's canvas. The page (page/index.html) passes the options it allows from its address as
// the command line, preloads the fonts and sounds, and hears the run's end through
// Module.stackvaleEnded(status). Pictures are downloaded as the splash asks for them.
#include <emscripten.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "desktop/desktop_options.h"
#include "desktop/desktop_stand_ins.h"
#include "desktop/game_run/game_run_hooks.h"
#include "desktop/game_run/scene_names.h"
#include "desktop/hooked_delegate.h"
#include "desktop/run_end.h"
#include "engine/base/clock.h"
#include "engine/base/random_seed.h"
#include "engine/base/scheduler.h"
#include "engine/platform/web/web_application.h"
#include "engine/scene/director.h"
#include "engine/storage/file_utils.h"
#include "engine/storage/persistent_storage.h"
#include "web/save_tab_lock.h"

namespace {

// Where the page keeps its files: the preloaded package, and the save on the browser's storage.
constexpr const char* kAssetFolder = "/assets";
constexpr const char* kSaveFolder = "/save";

/// The run lives as long as the page; the browser calls into it after main() has returned.
struct PageRun {
    DesktopOptions options;
    unsigned long long catchUpFrames = 0;
    DesktopRunHooks hooks = gameRunHooks();
    GameApp game;
    std::unique_ptr<HookedDelegate> delegate;
    std::unique_ptr<engine::WebApplication> application;
};

PageRun& pageRun() {
    static auto* run = new PageRun();
    return *run;
}

// clang-format off
EM_JS(void, tellPage, (int status), {
    if (Module.stackvaleEnded) Module.stackvaleEnded(status);
});

/// A line for the player on the page itself, where no scene runs to show it.
EM_JS(void, tellPageNotice, (const char* text), {
    if (Module.showNotice) Module.showNotice(UTF8ToString(text));
});

/// The page shows which scene runs (Module.stackvale.scene, and when each first came).
EM_JS(void, tellPageScene, (const char* name), {
    var run = Module.stackvale;
    if (!run) return;
    var scene = UTF8ToString(name);
    run.scene = scene;
    if (!run.sceneTimes) run.sceneTimes = {};
    if (!(scene in run.sceneTimes)) run.sceneTimes[scene] = performance.now() - run.started;
});
// clang-format on

void followScenes() {
    static const char* shown = nullptr;
    engine::Director::getInstance()->getScheduler()->scheduleUpdate(
        &shown,
        [](float) {
            const char* name = sceneName(engine::Director::getInstance()->getRunningScene());
            if (name != shown) {
                shown = name;
                tellPageScene(name);
            }
        },
        0, false);
}

void ended(int status) {
    PageRun& run = pageRun();
    const int final = run.hooks.finished ? run.hooks.finished(status) : status;
    tellPage(final);
}

void launch(bool stored) {
    PageRun& run = pageRun();
    if (!stored) {
        std::fprintf(stderr,
                     "stackvale: no persistent storage; progress lasts for this page only\n");
    }
    useServiceSettings(run.options.serviceSettingsFile);
    installDesktopStandIns(run.options);
    if (run.options.seedGiven) {
        engine::setFixedRandomSeed(run.options.seed);
    }
    engine::Clock::setRealOffset(run.options.clockOffsetSeconds);
    resetDesktopRunEnd();
    run.delegate = std::make_unique<HookedDelegate>(run.game, run.hooks, run.options);
    engine::WebApplicationOptions page;
    page.ended = &ended;
    page.catchUpFrames = run.catchUpFrames;
    // From the first round on: the splash and the menu wait on downloads and the service in
    // real time, and a bot with no round to play gives up after a minute of game time.
    page.catchUpFrom = [] {
        const char* name = sceneName(engine::Director::getInstance()->getRunningScene());
        return name != nullptr && std::strcmp(name, "quickGame") == 0;
    };
    run.application = std::make_unique<engine::WebApplication>(*run.delegate, page);
    setDesktopRunEndAction([] {
        if (engine::WebApplication* application = engine::WebApplication::getRunning()) {
            application->quit(desktopRunEndStatus());
        }
    });
    if (run.application->start()) {
        followScenes();
    }
}

void saveLockAnswered(SaveTabLock lock) {
    if (lock == SaveTabLock::HeldByAnother) {
        // The save is not even read: the other tab's game is the one that writes it.
        std::fprintf(stderr, "stackvale: already running with this save folder\n");
        tellPageNotice(
            "Stackvale is already running with this save folder in another tab or window. Close "
            "it, then reload this page.");
        tellPage(1);
        return;
    }
    if (lock == SaveTabLock::CannotBeChecked) {
        std::fprintf(stderr, "stackvale: cannot tell whether another tab uses this save folder\n");
    }
    engine::openPersistentFolder(kSaveFolder, &launch);
}

/// Takes the page's own option out of `args`: `--catch-up-frames N`, the first N frames of the
/// first round run without drawing (see WebApplicationOptions::catchUpFrames). False, with `error`
/// set, when its value is no count.
bool takePageOptions(std::vector<std::string>& args, unsigned long long& catchUpFrames,
                     std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] != "--catch-up-frames") {
            continue;
        }
        const std::string value = i + 1 < args.size() ? args[i + 1] : "";
        char* end = nullptr;
        const unsigned long long count = std::strtoull(value.c_str(), &end, 10);
        if (value.empty() || value[0] == '-' || *end != '\0' || count > 100000000ULL) {
            error =
                "--catch-up-frames wants a whole number of frames up to 100000000, not " + value;
            return false;
        }
        catchUpFrames = count;
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
                   args.begin() + static_cast<std::ptrdiff_t>(std::min(i + 2, args.size())));
        --i;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    PageRun& run = pageRun();
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string pageError;
    if (!takePageOptions(args, run.catchUpFrames, pageError)) {
        std::fprintf(stderr, "stackvale: %s\n", pageError.c_str());
        tellPage(2);
        return 2;
    }
    run.options = parseDesktopOptions(args);
    if (!run.options.error.empty()) {
        std::fprintf(stderr, "stackvale: %s\n", run.options.error.c_str());
        tellPage(2);
        return 2;
    }
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setAssetRoot(kAssetFolder);
    files->setWritablePath(kSaveFolder);
    takeSaveTabLock(&saveLockAnswered);
    return 0;
}
