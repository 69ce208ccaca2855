// One runner for the pictures the window tests keep for a person to look at: a 540 x 960 window
// without sound runs the game to the moment wanted, keeps that frame as
// build/<preset>/screenshots/<file>.png, and the picture is checked to be there at that size.
// Shots either touch the screen at fixed times or step on as each screen becomes ready.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/platform/application.h"
#include "tests/support/headless_env.h"

namespace engine {
class Director;
class Node;
class Scene;
}  // namespace engine

namespace stackvale::test {

/// Skips the test when there is no display to open windows on.
class WindowScreenshotTest : public EngineTest {
  protected:
    void SetUp() override;
};

/// One picture: where it is kept and when the window takes it.
struct WindowShot {
    std::string file;             ///< screenshots/<file>.png in the build folder
    int frames;                   ///< the frame kept, unless the app asks for one sooner
    bool labelsReadable = false;  ///< also check that the white labels on panels read
};

/// The picture `file` under the screenshots folder, which is made if missing.
std::string screenshotPath(const std::string& file);

/// Runs `app` in the window until it keeps `shot`'s picture, and checks the picture. A failure
/// is fatal to the caller (wrap the call in ASSERT_NO_FATAL_FAILURE).
void takeWindowScreenshot(engine::ApplicationDelegate& app, const WindowShot& shot);

/// A window that opens the game's scenes at their design size, scaled as at launch.
class GameSceneShotApp : public engine::ApplicationDelegate {
  public:
    bool applicationDidFinishLaunching() final;
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

  protected:
    /// Builds the first scene and runs it.
    virtual void launch(engine::Director* director) = 0;
};

/// What one or two fingers do at a moment of a shot; `finger` is the id the shot gives them.
using Gesture = std::function<void(engine::Scene* scene, int finger)>;

/// Down at the world point `where` finds when the gesture starts, and up two frames later.
Gesture tapAt(std::function<engine::Vec2(engine::Scene*)> where);

/// Down on the node `name`, and up two frames later unless `held`.
Gesture tapNode(const std::string& name, bool held = false);

struct TimedGesture {
    float seconds;
    Gesture gesture;
};

/// A shot on a store and building table of its own: `prepare` fills them, then the scene starts
/// and each gesture comes at its time.
struct TimedShot {
    const char* name;
    std::function<void()> prepare;
    std::vector<TimedGesture> gestures;
    int frames;
};

/// Takes each shot as <prefix><name>.png in a fresh writable folder, on the scene `create`
/// makes, with the white labels checked.
void takeTimedShots(const std::string& prefix, const std::function<engine::Scene*()>& create,
                    const std::vector<TimedShot>& shots);

using SceneCheck = std::function<bool(engine::Node* scene)>;
using SceneAct = std::function<void(engine::Node* scene)>;

/// One thing a stepped shot does once its screen is ready: tap a named node, or act on the scene.
struct ShotStep {
    SceneCheck ready;
    std::string tap;  // empty: `act` instead
    SceneAct act;
};

ShotStep tapWhen(SceneCheck ready, const std::string& name);
ShotStep actWhen(SceneCheck ready, SceneAct act);

/// Opens the scene `create` makes, runs each step once the screen before it is ready, and keeps
/// the frame once `done` has held for `settleFrames` frames in a row.
class SteppedShotApp : public GameSceneShotApp {
  public:
    SteppedShotApp(std::function<engine::Scene*()> create, std::vector<ShotStep> steps,
                   SceneCheck done, int settleFrames);
    bool complete() const { return complete_; }

  protected:
    void launch(engine::Director* director) override;

  private:
    void step(engine::Node* scene);
    bool press(engine::Node* scene, const std::string& name);

    std::function<engine::Scene*()> create_;
    std::vector<ShotStep> steps_;
    SceneCheck done_;
    int settleFrames_;
    std::size_t next_ = 0;
    int lifting_ = 0;
    int finger_ = 0;
    int settled_ = 0;
    engine::Vec2 view_;
    bool complete_ = false;
};

}  // namespace stackvale::test
