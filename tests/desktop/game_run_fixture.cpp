#include "tests/desktop/game_run_fixture.h"

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

GameRun runGame(const std::string& folder, std::vector<std::string> arguments) {
    const std::string reportFile = folder + "/report.json";
    std::vector<std::string> command = {"stackvale", "--headless", "--writable",
                                        folder,      "--report",   reportFile};
    command.insert(command.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : command) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);

    GameRun run;
    const pid_t game = ::fork();
    if (game == 0) {
        ::execv(STACKVALE_GAME_BIN, argv.data());
        ::_exit(127);
    }
    int status = 0;
    if (game < 0 || ::waitpid(game, &status, 0) != game || !WIFEXITED(status)) {
        return run;
    }
    run.exitStatus = WEXITSTATUS(status);
    std::ifstream in(reportFile);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    run.report.Parse(text.c_str());
    return run;
}
