// What the player is told once at launch when progress cannot be kept: a save folder nothing can
// be written in, or a city database the game cannot use (left as it is, for someone to look at).
#include "data/game_data_manager.h"
#include "engine/storage/file_utils.h"

std::string GameDataManager::takeSavingProblem() {
    if (savingProblemTaken) {
        return {};
    }
    savingProblemTaken = true;
    if (engine::FileUtils::getInstance()->isWritablePathReadOnly()) {
        return "The save folder cannot be written. You can play, but nothing will be saved.";
    }
    if (isBuildingDatabaseUnreadable()) {
        return "The city could not be read. It is kept as it is, but new buildings cannot be "
               "saved.";
    }
    return {};
}
