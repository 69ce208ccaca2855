// The splash as the game launches it: the real preload of the generated pictures, the local
// player service (or none), the desktop advert network (or no Java side at all), and the scene
// flow to the menu. Every way in which a stage fails still ends on the menu, once.
#include "app/splash_scene.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ads/ads_helper.h"
#include "ads/ads_native_callbacks.h"
#include "app/game_app.h"
#include "app/preload_list.h"
#include "app/splash_ads_helper_listener.h"
#include "desktop/ads_standin/desktop_ad_network.h"
#include "engine/jni/java_static_caller.h"
#include "engine/render/progress_timer.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/storage/file_utils.h"
#include "engine/storage/key_value_store.h"
#include "engine/widgets/label.h"
#include "service/tov_hub_service.h"
#include "tests/support/headless_env.h"
#include "tests/support/player_service_fixture.h"

namespace stackvale::test {
namespace {

namespace fs = std::filesystem;

/// The desktop advert network, noting each request and what the splash's ID label said then.
class NotingAdNetwork : public engine::JavaStaticCaller {
  public:
    struct Request {
        std::string method;
        std::string idLabel;
    };

    // Reads the label before the request is passed on, which lets a test check what the player saw
    // when the request was made. The text stays empty when the running scene is not a splash or
    // has no label. The network's own result is returned unchanged.
    bool callStaticVoidMethod(const char* className, const char* methodName) override {
        std::string label;
        auto* splash =
            dynamic_cast<SplashScene*>(engine::Director::getInstance()->getRunningScene());
        if (splash != nullptr && splash->idLabel != nullptr) {
            label = splash->idLabel->getString();
        }
        requests.push_back({methodName, label});
        return network.callStaticVoidMethod(className, methodName);
    }

    int count(const std::string& method) const {
        int n = 0;
        for (const Request& request : requests) {
            n += request.method == method ? 1 : 0;
        }
        return n;
    }

    DesktopAdNetwork network{1.0};
    std::vector<Request> requests;
};

/// A loopback port that nothing listens on.
int closedLoopbackPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    // Zeroed, so the port is 0, which makes bind pick a free one; getsockname then reads back
    // which one it was. The socket is closed without a listen, so a connection to that port finds
    // nobody. The port comes in network byte order, hence the ntohs.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(fd, reinterpret_cast<sockaddr*>(&address), length);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

// Launches the real game against singletons that outlast a test: the director, texture cache, ads
// bridge, player service and key-value store. SetUp therefore puts them into a known state before
// launch() runs, and TearDown undoes what a test installed.
class SplashSceneTest : public EngineTest {
  protected:
    // Called once per suite, and SplashStageFailureTest inherits it, so the two suites use this
    // pointer one after the other, each with a service process of its own fixture.
    static void SetUpTestSuite() { playerService_ = new PlayerServiceFixture; }
    static void TearDownTestSuite() {
        delete playerService_;
        playerService_ = nullptr;
    }

    void SetUp() override {
        EngineTest::SetUp();
        engine::KeyValueStore::getInstance()->reload();
        // Each splash loads every picture itself, as at a real launch.
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::TextureCache::getInstance()->clearMissingPaths();
        // A status or listener left by an earlier test would otherwise carry over into this
        // launch.
        AdsHelper* ads = AdsHelper::GetInstance();
        ads->removeAdsHelperListener();
        ads->interstitialStatus = ADS_NOT_LOADED;
        ads->rewardedStatus = ADS_NOT_LOADED;
        // Empty settings are the default here; a test that wants the service to answer configures
        // it before launch().
        service()->configure(ServiceSettings{});
        service()->playerId = 0;
        engine::Director::getInstance()->setFrameSize({540.f, 960.f});
        engine::JavaStaticCaller::install(&network_);
    }

    void TearDown() override {
        // A test that provokes a missing picture has to clear the list itself before it ends, or
        // it fails here.
        EXPECT_TRUE(engine::TextureCache::getInstance()->getMissingPaths().empty());
        engine::Director::getInstance()->reset();
        AdsHelper::GetInstance()->removeAdsHelperListener();
        // network_ is a member of this fixture, so it must not stay installed once the fixture is
        // gone.
        engine::JavaStaticCaller::install(nullptr);
        engine::TextureCache::getInstance()->removeAllTextures();
        // Put back here rather than in the test that changes it, because TearDown also runs after
        // a failed ASSERT has cut a test short.
        engine::FileUtils::getInstance()->setAssetRoot(STACKVALE_ASSET_DIR);
        service()->configure(ServiceSettings{});
        EngineTest::TearDown();
    }

    static TovHubService* service() { return TovHubService::GetInstance(); }

    // Stores both halves of a known player: the ID and the mark that the service has confirmed it.
    // With these the splash shows the ID without having to register.
    static void storeConfirmedPlayer(int id) {
        engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
        store->setIntegerForKey("TOVHUB_GAME_ID_KEY", id);
        store->setBoolForKey("TOVHUB_CONFIRM_KEY", true);
    }

    /// Launches the game as the platform does; the splash it runs.
    SplashScene* launch() {
        // EXPECT rather than ASSERT, since ASSERT can be used only in functions that return void.
        // Callers check the returned pointer, which is null when the running scene is not a
        // splash.
        EXPECT_TRUE(app_.applicationDidFinishLaunching());
        splash_ = dynamic_cast<SplashScene*>(engine::Director::getInstance()->getRunningScene());
        if (splash_) {
            // Held by its own reference, so its text can still be read after the splash has given
            // way to the menu.
            idLabel_ = splash_->idLabel;
        }
        return splash_.get();
    }

    // Counts whatever running scene is not a splash as the menu; with no scene at all the answer
    // is false.
    bool onMenu() const {
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        return running != nullptr && dynamic_cast<SplashScene*>(running) == nullptr;
    }

    /// Real threads decode and a real service answers: waits in wall-clock time.
    bool reachesMenu() {
        return runFramesUntil([this] { return onMenu(); }, 30.0);
    }

    static PlayerServiceFixture* playerService_;
    GameApp app_;
    NotingAdNetwork network_;
    engine::RefPtr<SplashScene> splash_;
    engine::RefPtr<engine::Label> idLabel_;
};

PlayerServiceFixture* SplashSceneTest::playerService_ = nullptr;

// No frame runs here, so the real completions wait while the test reports loads itself.
TEST_F(SplashSceneTest, TheBarFollowsTheLoadsAndTheServiceStepWaitsForTheLast) {
    storeConfirmedPlayer(42);
    SplashScene* splash = launch();
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->totalTextures, 254);
    EXPECT_FLOAT_EQ(splash->progressFill->getPercentage(), 0.f);
    // Stops one short of the 254 pictures. After 127 of them the bar stands at 127 / 254, which is
    // 50 percent.
    for (int loaded = 1; loaded <= 253; ++loaded) {
        splash->loadingCallBack(nullptr);
        if (loaded == 127) {
            EXPECT_FLOAT_EQ(splash->progressFill->getPercentage(), 50.f);
        }
    }
    // With one picture outstanding, neither the ID nor the adverts may have started, even though a
    // confirmed player is stored.
    EXPECT_TRUE(network_.requests.empty());
    EXPECT_EQ(splash->idLabel->getString(), "");

    // The 254th load starts the service step, and with a confirmed player that step goes on to the
    // adverts within the same call.
    splash->loadingCallBack(nullptr);
    EXPECT_FLOAT_EQ(splash->progressFill->getPercentage(), 100.f);
    ASSERT_EQ(network_.requests.size(), 1u);
    EXPECT_EQ(network_.requests[0].method, "jniInitializeMobileAds");
    EXPECT_EQ(network_.requests[0].idLabel, "ID: 42") << "the ID shows before the ads start";
}

TEST_F(SplashSceneTest, AFreshInstallShowsItsNewIdOnlyOnceTheServiceHasConfirmedIt) {
    ASSERT_TRUE(playerService_->started()) << playerService_->error();
    service()->configure(loadServiceSettings(playerService_->settingsPath()));
    SplashScene* splash = launch();
    ASSERT_NE(splash, nullptr);
    // Waits for the picture count alone, so the checks that follow look at the splash between the
    // last load and the service's answer.
    ASSERT_TRUE(runFramesUntil([splash] { return splash->loadedTextures == 254; }, 30.0));
    EXPECT_EQ(splash->idLabel->getString(), "") << "registration is still on its way";
    EXPECT_EQ(network_.count("jniInitializeMobileAds"), 0);

    ASSERT_TRUE(reachesMenu());
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    const int id = store->getIntegerForKey("TOVHUB_GAME_ID_KEY");
    EXPECT_GT(id, 0);
    EXPECT_TRUE(store->getBoolForKey("TOVHUB_CONFIRM_KEY"));
    // An ASSERT, because the next line reads the first request and needs one to exist.
    ASSERT_EQ(network_.count("jniInitializeMobileAds"), 1);
    // Compares with the ID found in the store, since the service hands out a new one that the test
    // cannot know beforehand.
    EXPECT_EQ(network_.requests[0].idLabel, "ID: " + std::to_string(id));
    EXPECT_EQ(network_.count("jniLoadInterstitialAds"), 1);
    EXPECT_EQ(network_.count("jniLoadVideoRewardedAds"), 1);
}

// One way for a stage to fail. arrange runs after SetUp and before the launch; as a plain function
// pointer it takes lambdas without captures, so they work on the singletons and on the service
// passed in.
struct StageFailure {
    const char* name;
    void (*arrange)(const PlayerServiceFixture& service);
};

class SplashStageFailureTest : public SplashSceneTest,
                               public ::testing::WithParamInterface<StageFailure> {};

TEST_P(SplashStageFailureTest, TheMenuIsReachedWithoutAnId) {
    ASSERT_TRUE(playerService_->started()) << playerService_->error();
    GetParam().arrange(*playerService_);
    ASSERT_NE(launch(), nullptr);
    EXPECT_TRUE(reachesMenu());
    // Reads the kept label, since the splash is no longer the running scene by now.
    EXPECT_EQ(idLabel_->getString(), "") << "no confirmed player, no ID";
}

// The first row changes nothing because SetUp has already left the service without settings.
const StageFailure kStageFailures[] = {
    {"ServiceSettingsMissing", [](const PlayerServiceFixture&) {}},
    {"ServiceUnreachable",
     [](const PlayerServiceFixture& running) {
         // Starts from the working settings and swaps just the address, so the refused connection
         // is the one thing that differs from a good launch.
         ServiceSettings settings = loadServiceSettings(running.settingsPath());
         settings.baseUrl = "https://127.0.0.1:" + std::to_string(closedLoopbackPort());
         TovHubService::GetInstance()->configure(settings);
     }},
    {"NoJavaSideToStartTheAdverts",
     [](const PlayerServiceFixture&) { engine::JavaStaticCaller::install(nullptr); }},
};

INSTANTIATE_TEST_SUITE_P(Stages, SplashStageFailureTest, ::testing::ValuesIn(kStageFailures),
                         [](const ::testing::TestParamInfo<StageFailure>& info) {
                             // Used as part of the test's name, where GoogleTest accepts no spaces
                             // or punctuation, so the names in the table are single words.
                             return std::string(info.param.name);
                         });

TEST_F(SplashSceneTest, AMissingPictureStillCountsAndTheMenuFollows) {
    // A copy of the generated assets without one picture the menu does not need at once.
    const fs::path assets = makeTempDirectory("assets-but-one");
    // Goes through the top level only: folders are linked whole, and the picture left out can be
    // skipped because it lies directly in the asset root.
    for (const fs::directory_entry& entry : fs::directory_iterator(STACKVALE_ASSET_DIR)) {
        if (entry.path().filename() != "htp_3.png") {
            fs::create_symlink(entry.path(), assets / entry.path().filename());
        }
    }
    engine::FileUtils::getInstance()->setAssetRoot(assets.string());
    SplashScene* splash = launch();
    ASSERT_NE(splash, nullptr);
    // Were the missing picture not counted, the total would stop at 253 of 254 and the service
    // step would not begin.
    ASSERT_TRUE(reachesMenu());
    // Exact comparison: one missing path, reported once, and no others.
    EXPECT_EQ(engine::TextureCache::getInstance()->getMissingPaths(),
              std::vector<std::string>{"htp_3.png"});
    engine::TextureCache::getInstance()->clearMissingPaths();  // reported on purpose
}

TEST_F(SplashSceneTest, RepeatedAdsAnswersFinishTheSplashOnce) {
    SplashScene* splash = launch();
    ASSERT_NE(splash, nullptr);
    ASSERT_TRUE(
        runFramesUntil([this] { return network_.count("jniInitializeMobileAds") == 1; }, 30.0));
    // The Java side answers twice, failure first, before the network's own answer comes.
    ACTIVITY_NATIVE(jniFinishInitializeCallback)(nullptr, nullptr, JNI_FALSE);
    // The first answer, though a failure, has already finished the splash; this second one must
    // change nothing. Both are called as plain functions with null for the environment and class,
    // so no VM is needed.
    ACTIVITY_NATIVE(jniFinishInitializeCallback)(nullptr, nullptr, JNI_TRUE);
    // The splash has cleared its progress frame, which shows that the finish ran inside the
    // callback and not in a later frame.
    EXPECT_EQ(splash->progressFrame, nullptr);
    ASSERT_TRUE(reachesMenu());
    engine::Scene* menu = engine::Director::getInstance()->getRunningScene();
    // The splash's listener is gone, and its removal must not take away the one the menu has set
    // since.
    EXPECT_EQ(splashAdsHelperListener, nullptr);
    EXPECT_NE(AdsHelper::GetInstance()->listener, nullptr) << "the menu's own listener stays";

    // Runs well past the change of scene, so that a late answer or a second finish would show up
    // as a different running scene.
    runFrames(180);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), menu);
    // One load for all the answers together; a repeated finish would ask for another.
    EXPECT_EQ(network_.count("jniLoadInterstitialAds"), 1);
}

}  // namespace
}  // namespace stackvale::test
