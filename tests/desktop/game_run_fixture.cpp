#include "tests/desktop/game_run_fixture.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

GameRun runGame(const std::string& folder, std::vector<std::string> arguments, int wallSeconds) {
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
    if (game < 0) {
        return run;
    }
    const auto giveUpAt = std::chrono::steady_clock::now() + std::chrono::seconds(wallSeconds);
    int status = 0;
    pid_t ended = 0;
    while ((ended = ::waitpid(game, &status, WNOHANG)) == 0) {
        if (std::chrono::steady_clock::now() >= giveUpAt) {
            ::kill(game, SIGKILL);
            ::waitpid(game, &status, 0);
            run.timedOut = true;
            return run;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (ended != game || !WIFEXITED(status)) {
        return run;
    }
    run.exitStatus = WEXITSTATUS(status);
    std::ifstream in(reportFile);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    run.report.Parse(text.c_str());
    return run;
}
