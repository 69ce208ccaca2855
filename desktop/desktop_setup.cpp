#include "desktop/desktop_setup.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <vector>

#include "desktop/desktop_options.h"
#include "desktop/desktop_stand_ins.h"
#include "desktop/headless_front_end.h"
#include "desktop/hooked_delegate.h"
#include "desktop/replay/replay_setup.h"
#include "desktop/replay/run_tape_deck.h"
#include "desktop/run_end.h"
#include "desktop/save_folder_lock.h"
#include "engine/base/clock.h"
#include "engine/base/random_seed.h"
#include "engine/platform/sdl/sdl_application.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/durable_write_hook.h"
#include "engine/storage/file_utils.h"
#include "engine/storage/key_value_store.h"

namespace {

std::string programDirectory() {
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::canonical("/proc/self/exe", ec);
    return ec ? std::string() : program.parent_path().string();
}

/// The recording `file` names; empty with `error` set when it cannot be read.
std::optional<RunTape> readTape(const std::string& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read the recording " + file;
        return std::nullopt;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::optional<RunTape> tape = parseRunTape(text, error);
    if (!tape) {
        error = "the recording " + file + " is unusable: " + error;
    }
    return tape;
}

/// A replay's save folder when none is named: a fresh one, never the player's own.
std::string freshReplayFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "stackvale-replay-XXXXXX").string();
    return mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
}

int runInWindow(engine::ApplicationDelegate& delegate, const DesktopOptions& options,
                const std::string& defaultScreenshot);

}  // namespace

int runDesktopProgram(int argc, char** argv, engine::ApplicationDelegate& delegate,
                      const std::string& defaultScreenshot, const DesktopRunHooks& hooks) {
    const std::string name =
        argc > 0 ? std::filesystem::path(argv[0]).filename().string() : std::string("stackvale");
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    DesktopOptions options = parseDesktopOptions(arguments);
    if (options.showHelp) {
        std::fputs(desktopUsage(name).c_str(), stdout);
        return 0;
    }
    std::optional<RunTape> tape;
    if (options.error.empty() && !options.replayFile.empty()) {
        tape = readTape(options.replayFile, options.error);
        if (tape) {
            // The recorded options, then this command's own (where files go, how it is shown).
            std::vector<std::string> replayArguments = tape->arguments;
            for (std::size_t i = 0; i < arguments.size(); ++i) {
                if (arguments[i] == "--replay") {
                    ++i;
                } else {
                    replayArguments.push_back(arguments[i]);
                }
            }
            options = parseDesktopOptions(replayArguments);
            if (options.writableDirectory.empty()) {
                options.writableDirectory = freshReplayFolder();
            }
        }
    }
    if (!options.error.empty()) {
        std::fprintf(stderr, "%s: %s\n%s", name.c_str(), options.error.c_str(),
                     desktopUsage(name).c_str());
        return 2;
    }

    std::string assets =
        findAssetDirectory(options.assetDirectory, STACKVALE_ASSET_DIR, programDirectory());
    if (assets.empty() && !options.assetDirectory.empty()) {
        std::fprintf(stderr, "%s: no asset folder at %s\n", name.c_str(),
                     options.assetDirectory.c_str());
        return 1;
    }
    if (assets.empty()) {
        std::fprintf(stderr, "%s: no asset folder found; pictures and sounds will be missing\n",
                     name.c_str());
        assets = STACKVALE_ASSET_DIR;
    }
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setAssetRoot(assets);
    if (!options.writableDirectory.empty()) {
        files->setWritablePath(options.writableDirectory);
    }
    const std::string writable = files->getWritablePath();
    std::string reason;
    const bool canSave = prepareWritableDirectory(writable, reason);
    if (!canSave && !std::filesystem::is_directory(writable)) {
        std::fprintf(stderr, "%s: cannot save the game in %s: %s\n", name.c_str(), writable.c_str(),
                     reason.c_str());
        return 1;
    }
    // A folder that cannot be written (a read-only mount, someone else's folder) still holds a
    // game to play: it starts with saving off, and the game tells the player in its window.
    files->setWritablePathReadOnly(!canSave);
    if (!canSave) {
        std::fprintf(stderr, "%s: cannot save the game in %s: %s; playing with saving off\n",
                     name.c_str(), writable.c_str(), reason.c_str());
    }
    // Nothing is written in a read-only folder, so two copies on it cannot spoil each other.
    std::optional<SaveFolderLock> lock;
    if (canSave) {
        lock.emplace(writable);
    }
    if (lock && lock->state() == SaveFolderLock::State::HeldByAnother) {
        std::fprintf(stderr, "%s: already running with this save folder\n", name.c_str());
        return 1;
    }
    if (lock && lock->state() == SaveFolderLock::State::CannotBeChecked) {
        std::fprintf(stderr, "%s: cannot tell whether another copy uses %s (%s)\n", name.c_str(),
                     writable.c_str(), lock->reason().c_str());
    }
    if (lock && lock->state() == SaveFolderLock::State::Held) {
        // Writes a killed copy never finished; no other copy can be writing now.
        engine::removeLeftoverTemporaryFiles(engine::KeyValueStore::getInstance()->getFilePath());
    }
    const bool recording = !options.recordFile.empty();
    if ((recording || tape) && !holdsNoSavedGame(writable)) {
        std::fprintf(stderr, "%s: %s needs a save folder with no game saved in it; %s holds one\n",
                     name.c_str(), recording ? "--record" : "--replay", writable.c_str());
        return 1;
    }
    if (tape) {
        // Requests are answered from the recording: the service's address is all a replay needs.
        unsetenv("STACKVALE_SERVICE_SETTINGS");
        options.serviceSettingsFile.clear();
        const std::string settings = writable + "/replay_service_settings.json";
        if (!tape->serviceUrl.empty() && writeReplayServiceSettings(settings, tape->serviceUrl)) {
            options.serviceSettingsFile = settings;
        }
    }
    const std::string serviceUrl = useServiceSettings(options.serviceSettingsFile);
    DesktopAdNetwork& adverts = installDesktopStandIns(options);
    if (recording && !options.seedGiven) {
        options.seedGiven = true;
        options.seed = engine::randomSeedForNow();
    }
    if (options.seedGiven) {
        engine::setFixedRandomSeed(options.seed);
    }
    engine::Clock::setRealOffset(options.clockOffsetSeconds);
    if (recording) {
        RunTape head;
        head.arguments = argumentsToRecord(arguments);
        if (!parseDesktopOptions(head.arguments).seedGiven) {
            head.arguments.insert(head.arguments.end(), {"--seed", std::to_string(options.seed)});
        }
        head.seed = options.seed;
        head.startTime = engine::Clock::now();
        head.serviceUrl = serviceUrl;
        engine::Clock::setManual(head.startTime);
        RunTapeDeck::startRecording(options.recordFile, std::move(head), adverts);
    } else if (tape) {
        engine::Clock::setManual(tape->startTime);
        RunTapeDeck::startReplay(std::move(*tape), adverts);
    }
    if (options.killAtWrite > 0) {
        engine::setDurableWriteHook([kill = options.killAtWrite](int write) {
            if (write == kill) {
                std::raise(SIGKILL);
            }
        });
    }

    resetDesktopRunEnd();
    HookedDelegate hooked(delegate, hooks, options);
    int status = 0;
    if (options.headless) {
        std::function<double(double)> step;
        if (RunTapeDeck* deck = RunTapeDeck::active()) {
            step = [deck](double measured) { return deck->beforeFrame(measured); };
        }
        status = runHeadless(hooked, options.windowSize, step);
    } else {
        status = runInWindow(hooked, options, defaultScreenshot);
    }
    return hooks.finished ? hooks.finished(status) : status;
}

namespace {

int runInWindow(engine::ApplicationDelegate& delegate, const DesktopOptions& options,
                const std::string& defaultScreenshot) {
    engine::SdlApplicationOptions window;
    // A run on tape is recorded and played back on one frame (the headless one unless a size
    // was given), or its touches land elsewhere; a player's window fits the screen.
    const bool keepFrame = options.windowSizeGiven || RunTapeDeck::active() != nullptr;
    window.windowSize = keepFrame ? options.windowSize : engine::Size();
    window.screenshotPath =
        options.screenshotFile.empty() ? defaultScreenshot : options.screenshotFile;
    // A run that ends on a condition of its own takes its picture then, not after a count.
    const bool endsOnCondition = options.untilFloor > 0 || options.untilGameOver ||
                                 !options.untilPopup.empty() || !options.replayFile.empty();
    window.screenshotFrames = endsOnCondition && options.endAfterFrames == 0
                                  ? std::numeric_limits<int>::max()
                                  : options.screenshotFrames;
    window.sound = window.screenshotPath.empty();  // an unattended picture needs no sound
    if (RunTapeDeck* deck = RunTapeDeck::active()) {
        // As headless: answers are waited for, and the game's clock moves only with the steps.
        window.frameStep = [deck, wait = AnswerWait()](double measured) mutable {
            wait.beforeFrame();
            const double step = deck->beforeFrame(measured);
            engine::Clock::advance(step);
            return step;
        };
        window.playerInput = !deck->replaying();
    }
    engine::SdlApplication application(delegate, window);
    setDesktopRunEndAction([&application] {
        application.screenshotThisFrame();
        application.quit();
    });
    const int status = application.run();
    setDesktopRunEndAction(nullptr);
    return desktopRunEndRequested() && status == 0 ? desktopRunEndStatus() : status;
}

}  // namespace
