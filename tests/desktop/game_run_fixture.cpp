/*
 * Runs the game binary as a child process under a wall-clock bound and parses the JSON report it
 * leaves. The other two helpers look into a save folder from the test's own process, one through a
 * read-only SQLite connection and one through the storage singletons. All three take the same
 * folder, so a test can check a run's report against what was stored.
 */
#include "tests/desktop/game_run_fixture.h"

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "data/game_data_manager.h"
#include "engine/storage/file_utils.h"
#include "engine/storage/key_value_store.h"

GameRun runGame(const std::string& folder, std::vector<std::string> arguments, int wallSeconds) {
    const std::string reportFile = folder + "/report.json";
    std::vector<std::string> command = {"stackvale", "--headless", "--writable",
                                        folder,      "--report",   reportFile};
    command.insert(command.end(), arguments.begin(), arguments.end());
    // These pointers lead into the strings of command, so command must not change from here to the
    // exec; execv finds the end by the trailing null.
    std::vector<char*> argv;
    for (std::string& word : command) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);

    GameRun run;
    const pid_t game = ::fork();
    // If the exec fails, the child must leave at once, or a second copy of the test program would
    // run on.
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
    // With WNOHANG a result of 0 means the game is still running. After a kill the blocking wait
    // reaps the child, so no zombie is left.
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
    // The report is parsed whatever the exit status. An absent or malformed one leaves the
    // document null, so callers check IsObject() first.
    run.exitStatus = WEXITSTATUS(status);
    std::ifstream in(reportFile);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    run.report.Parse(text.c_str());
    return run;
}

std::vector<Building> tableRows(const std::string& folder) {
    std::vector<Building> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2((folder + "/stackvale.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails, and it has to be closed too.
        sqlite3_close(db);
        return rows;
    }
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT towerId, row, col, floors, population FROM tbl_buildings",
                           -1, &select, nullptr) == SQLITE_OK) {
        while (sqlite3_step(select) == SQLITE_ROW) {
            Building b;
            b.towerId = sqlite3_column_int(select, 0);
            b.row = sqlite3_column_int(select, 1);
            b.col = sqlite3_column_int(select, 2);
            b.floors = sqlite3_column_int(select, 3);
            b.population = sqlite3_column_int(select, 4);
            rows.push_back(b);
        }
    }
    // The statement goes first, since sqlite3_close refuses while one is open.
    sqlite3_finalize(select);
    sqlite3_close(db);
    return rows;
}

GameDataManager* storeOf(const std::string& folder) {
    // The path must be set before the reload, and the reload must come before the configuration is
    // read.
    engine::FileUtils::getInstance()->setWritablePath(folder);
    engine::KeyValueStore::getInstance()->reload();
    GameDataManager* data = GameDataManager::GetInstance();
    data->loadGameConfigures();
    return data;
}
