#include "service/service_settings.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "tests/support/headless_env.h"

namespace {

// Whatever stands where the settings file was named, the game learns why and plays offline;
// a pipe with no writer must not hold the start up.
TEST(ServiceSettingsTest, NoSettingsFileOrSomethingElseInItsPlaceIsUnusableWithTheReason) {
    const std::string folder = stackvale::test::makeTempDirectory("settings");
    ASSERT_EQ(::mkdir((folder + "folder.json").c_str(), 0700), 0);
    ASSERT_EQ(::mkfifo((folder + "pipe.json").c_str(), 0600), 0);
    struct Case {
        const char* name;
        const char* reason;
    };
    for (const Case& c : {Case{"folder.json", "it is a folder"},
                          Case{"pipe.json", "it is not a regular file"}, Case{"none.json", ""}}) {
        SCOPED_TRACE(c.name);
        const ServiceSettings settings = loadServiceSettings(folder + c.name);
        EXPECT_FALSE(settings.valid);
        const std::string reason = "cannot read " + folder + c.name;
        EXPECT_EQ(settings.error, *c.reason == '\0' ? reason : reason + ": " + c.reason);
    }
}

}  // namespace
