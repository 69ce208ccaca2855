/*
 * Opens a window, drives a scene to the wanted moment and checks the picture file that the run
 * leaves. takeWindowScreenshot does the running and checking for every kind of app. Timed shots
 * put all their gestures on the scene's timers at launch, while stepped shots poll the scene once
 * a frame and ask for the picture themselves. Both send touches through the director's event
 * dispatcher in view pixels, so world points are converted first.
 */
#include "tests/desktop/window/window_screenshot_runner.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <utility>

#include "app/content_scale.h"
#include "app/game_scenes.h"
#include "catalogue/catalogue.h"
#include "data/game_data_manager.h"
#include "engine/input/event_dispatcher.h"
#include "engine/platform/sdl/sdl_application.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/storage/file_utils.h"
#include "tests/desktop/window/label_contrast.h"
#include "tests/support/display/window_test.h"

namespace stackvale::test {
namespace {

engine::EventDispatcher* dispatcher() {
    return engine::Director::getInstance()->getEventDispatcher();
}

// Where a finger touches `node`: its centre, in view pixels.
engine::Vec2 viewCentreOf(engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return engine::Director::getInstance()->convertToUI(
        node->convertToWorldSpace({size.width / 2.f, size.height / 2.f}));
}

// A finger down at `view`, and up two frames later unless `held`.
void touch(engine::Scene* scene, const engine::Vec2& view, int finger, bool held) {
    dispatcher()->queueTouchesBegan({finger}, {view});
    if (held) {
        return;
    }
    // 2 / 60 s is two frames at 60 a second. The finger's number is part of the timer's name,
    // which keeps the lifts of several fingers apart.
    scene->scheduleOnce(
        [view, finger](float) { dispatcher()->queueTouchesEnded({finger}, {view}); }, 2.f / 60.f,
        "lift " + std::to_string(finger));
}

// Opens the scene `create` makes and starts each gesture at its time.
class TimedShotApp : public GameSceneShotApp {
  public:
    TimedShotApp(const std::function<engine::Scene*()>& create,
                 const std::vector<TimedGesture>& gestures)
        : create_(create), gestures_(gestures) {}

  protected:
    void launch(engine::Director* director) override {
        engine::Scene* scene = create_();
        director->runWithScene(scene);
        // Fingers are numbered from 1 in list order, so gestures that overlap in time never share
        // a touch id or a timer name.
        int finger = 1;
        for (const TimedGesture& timed : gestures_) {
            const Gesture gesture = timed.gesture;
            const int id = finger++;
            scene->scheduleOnce([scene, gesture, id](float) { gesture(scene, id); }, timed.seconds,
                                "gesture " + std::to_string(id));
        }
    }

  private:
    // These are references, so the caller's function and gesture list must live until the window's
    // run is over.
    const std::function<engine::Scene*()>& create_;
    const std::vector<TimedGesture>& gestures_;
};

}  // namespace

void WindowScreenshotTest::SetUp() {
    EngineTest::SetUp();
    if (!displayNamed()) {
        // The skip returns from this function only: a derived SetUp that called it carries on,
        // though the test body does not run.
        GTEST_SKIP() << kNeedsDisplay;
    }
}

std::string screenshotPath(const std::string& file) {
    const std::string folder = std::string(STACKVALE_BINARY_DIR) + "/screenshots";
    std::filesystem::create_directories(folder);
    return folder + "/" + file + ".png";
}

void takeWindowScreenshot(engine::ApplicationDelegate& app, const WindowShot& shot) {
    engine::SdlApplicationOptions options;
    options.windowSize = {540.f, 960.f};
    options.screenshotPath = screenshotPath(shot.file);
    options.screenshotFrames = shot.frames;
    options.sound = false;
    if (shot.labelsReadable) {
        expectWhiteLabelsReadable(options);
    }
    // A picture left by an earlier run must not pass for this one.
    std::filesystem::remove(options.screenshotPath);
    engine::SdlApplication application(app, options);
    ASSERT_EQ(application.run(), 0);

    SDL_Surface* picture = IMG_Load(options.screenshotPath.c_str());
    ASSERT_NE(picture, nullptr) << IMG_GetError();
    EXPECT_EQ(picture->w, 540);
    EXPECT_EQ(picture->h, 960);
    SDL_FreeSurface(picture);
}

bool GameSceneShotApp::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    // The design size and scale are set before launch(), so the scenes built there already find
    // them in place.
    director->setDesignResolutionSize(designSize.width, designSize.height);
    director->setContentScaleFactor(contentScaleForFrame(director->getFrameSize()));
    registerGameScenes();
    launch(director);
    return true;
}

// The point is worked out when the gesture starts, so `where` can follow something that has moved
// since launch.
Gesture tapAt(std::function<engine::Vec2(engine::Scene*)> where) {
    return [where](engine::Scene* scene, int finger) {
        touch(scene, engine::Director::getInstance()->convertToUI(where(scene)), finger, false);
    };
}

Gesture tapNode(const std::string& name, bool held) {
    return [name, held](engine::Scene* scene, int finger) {
        engine::Node* node = scene->findDescendantByName(name);
        if (node == nullptr) {
            // This failure is not fatal: the touch is left out and the run goes on to its picture.
            ADD_FAILURE() << "no node " << name;
            return;
        }
        touch(scene, viewCentreOf(node), finger, held);
    };
}

// The order matters: the fresh folder comes first so that `prepare` writes into it, and the
// configuration is loaded after that. `prepare` must be set, since calling an empty std::function
// throws. A failed shot returns from the loop, so the later ones are not taken.
void takeTimedShots(const std::string& prefix, const std::function<engine::Scene*()>& create,
                    const std::vector<TimedShot>& shots) {
    for (const TimedShot& shot : shots) {
        SCOPED_TRACE(shot.name);
        engine::FileUtils::getInstance()->setWritablePath(makeTempDirectory(prefix + shot.name));
        shot.prepare();
        GameDataManager::GetInstance()->loadGameConfigures();
        TimedShotApp app(create, shot.gestures);
        ASSERT_NO_FATAL_FAILURE(takeWindowScreenshot(app, {prefix + shot.name, shot.frames, true}));
        // The director is shared by all shots, so it is reset before the next one launches its
        // scene.
        engine::Director::getInstance()->reset();
    }
}

ShotStep tapWhen(SceneCheck ready, const std::string& name) {
    return {std::move(ready), name, nullptr};
}

ShotStep actWhen(SceneCheck ready, SceneAct act) {
    return {std::move(ready), "", std::move(act)};
}

SteppedShotApp::SteppedShotApp(std::function<engine::Scene*()> create, std::vector<ShotStep> steps,
                               SceneCheck done, int settleFrames)
    : create_(std::move(create)),
      steps_(std::move(steps)),
      done_(std::move(done)),
      settleFrames_(settleFrames) {}

void SteppedShotApp::launch(engine::Director* director) {
    engine::Scene* scene = create_();
    director->runWithScene(scene);
    scene->schedule([this, scene](float) { step(scene); }, 0.f, "stepped shot");
}

// Runs once a frame and does at most one thing: wait out a finger that is down, take one step, or
// count towards the picture. Steps run strictly in order, and `done` is not asked before the last
// one is through.
void SteppedShotApp::step(engine::Node* scene) {
    // press() sets lifting_ to 2. The next frame makes it 1, the one after makes it 0 and lifts
    // the finger, and the next step is looked at in the third frame.
    if (lifting_ > 0) {
        if (--lifting_ == 0) {
            dispatcher()->queueTouchesEnded({finger_}, {view_});
        }
        return;
    }
    if (next_ < steps_.size()) {
        const ShotStep& step = steps_[next_];
        if (!step.ready(scene)) {
            return;
        }
        if (step.tap.empty()) {
            step.act(scene);
            // An act always counts as done, but a tap moves on only if its node was found;
            // otherwise the same step is tried again next frame.
            ++next_;
        } else if (press(scene, step.tap)) {
            ++next_;
        }
        return;
    }
    if (!done_(scene)) {
        // One frame in which `done` fails starts the count again, so a moment that only flickers
        // past is not kept.
        settled_ = 0;
        return;
    }
    // With settleFrames_ at 3, the third frame in a row asks for the picture; 0 and 1 both ask in
    // the first. complete_ tells such a picture from one taken because the shot's frame limit
    // came.
    if (++settled_ >= settleFrames_) {
        complete_ = true;
        engine::SdlApplication::getRunning()->screenshotThisFrame();
    }
}

bool SteppedShotApp::press(engine::Node* scene, const std::string& name) {
    engine::Node* node = scene->findDescendantByName(name);
    if (node == nullptr) {
        return false;  // not built yet
    }
    // The position is kept so that the finger lifts where it went down, even if the node moves or
    // is gone by then.
    view_ = viewCentreOf(node);
    ++finger_;
    dispatcher()->queueTouchesBegan({finger_}, {view_});
    lifting_ = 2;
    return true;
}

}  // namespace stackvale::test
