// Country codes become flag file names, so the generator refuses any line that is not a plain
// two-letter code before it writes anything.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/support/headless_env.h"

namespace stackvale::test {
namespace {

namespace fs = std::filesystem;

int runGenerator(const std::string& codes, const fs::path& out) {
    const fs::path source = makeTempDirectory("assetgen-source");
    fs::create_directories(source / "tools/player-service");
    std::ofstream(source / "tools/player-service/country_codes.txt") << codes;
    const std::string command = std::string(ASSETGEN_EXECUTABLE) + " '" + out.string() + "' '" +
                                source.string() + "' 2>/dev/null";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(AssetgenCountryCodesTest, RefusesCodesThatAreNotTwoCapitalLetters) {
    for (const char* bad : {"US\n../../escaped\n", "US\nus\n", "GBR\n", "# only a comment\n"}) {
        const fs::path out = fs::path(makeTempDirectory("assetgen-out")) / "assets";
        EXPECT_NE(runGenerator(bad, out), 0) << bad;
        EXPECT_FALSE(fs::exists(out / "manifest.txt")) << bad;
        EXPECT_FALSE(fs::exists(out / "escaped.png")) << bad;
    }
}

}  // namespace
}  // namespace stackvale::test
