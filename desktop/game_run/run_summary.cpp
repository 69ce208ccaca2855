/*
 * Turns a finished run into one JSON text and reads the stored progress and the city that go into
 * it. runSummaryJson() writes through a single streaming writer, so the helpers must be called in
 * output order and each expects the enclosing object to be open. The text goes to the report file
 * and to the tape, and a replay's text is compared member by member with its recording's.
 * Renaming, adding or dropping a member therefore makes a replay of an older recording count as
 * different.
 */
#include "desktop/game_run/run_summary.h"

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <utility>
#include "data/city_census.h"

#include "data/game_data_manager.h"
#include "engine/storage/atomic_file.h"

namespace {

using Writer = rapidjson::PrettyWriter<rapidjson::StringBuffer>;

// The writer needs a key before each value inside an object; writing both here keeps them paired.
void member(Writer& writer, const char* name, int value) {
    writer.Key(name);
    writer.Int(value);
}

void writeStrings(Writer& writer, const char* name, const std::vector<std::string>& list) {
    // The key is written for an empty list too, so a reader finds [] and not a missing member.
    writer.Key(name);
    writer.StartArray();
    for (const std::string& item : list) {
        // Passing the length spares a scan for the end and keeps a string with a zero byte in it
        // whole.
        writer.String(item.c_str(), static_cast<rapidjson::SizeType>(item.size()));
    }
    writer.EndArray();
}

/// A round's landings, numbers, continues, popups and peaks, as members of the open object.
void writeRoundMembers(Writer& writer, const RoundLog& round, const RoundNumbers& numbers,
                       bool withPeople) {
    writer.Key("landings");
    writer.StartArray();
    for (const LandingRecord& landing : round.landings) {
        writer.StartObject();
        member(writer, "accuracy", landing.accuracy);
        member(writer, "widthLevel", landing.widthLevel);
        member(writer, "diamonds", landing.diamonds);
        // Only build-tower rounds have the "people" member; the caller decides this from the
        // scene's name.
        if (withPeople) {
            member(writer, "people", landing.people);
        }
        writer.EndObject();
    }
    writer.EndArray();
    // For a build-tower round the monitor sets the width level alone, so the other four numbers
    // are written as 0.
    member(writer, "score", numbers.score);
    member(writer, "floorCount", numbers.floorCount);
    member(writer, "widthLevel", numbers.widthLevel);
    member(writer, "stepCounter", numbers.stepCounter);
    member(writer, "roundDiamonds", numbers.roundDiamonds);
    member(writer, "continues", round.continues);
    writeStrings(writer, "popups", round.popups);
    member(writer, "peakBodies", round.peakBodies);
    member(writer, "peakNodes", round.peakNodes);
}

void writeStored(Writer& writer, const StoredProgress& stored) {
    writer.Key("stored");
    writer.StartObject();
    member(writer, "totalCoin", stored.totalCoin);
    member(writer, "bestScore", stored.bestScore);
    member(writer, "bestFloor", stored.bestFloor);
    member(writer, "numberOfRound", stored.numberOfRound);
    writer.EndObject();
}

void writeProfile(Writer& writer, const PlayerDetailModel& profile) {
    writer.Key("profile");
    writer.StartObject();
    writer.Key("nickName");
    writer.String(profile.nickName.c_str(),
                  static_cast<rapidjson::SizeType>(profile.nickName.size()));
    writer.Key("avatar");
    writer.StartObject();
    // The pairs hold references into `profile`, so no piece is copied. The order here is the order
    // of the members in the output.
    const std::pair<const char*, const AvatarPiece&> pieces[] = {
        {"body", profile.avatar.body},
        {"hair", profile.avatar.hair},
        {"eye", profile.avatar.eye},
        {"brow", profile.avatar.brow},
        {"mouth", profile.avatar.mouth},
        {"clothes", profile.avatar.clothes},
        {"background", profile.avatar.background},
        {"frame", profile.avatar.frame}};
    for (const auto& [name, piece] : pieces) {
        writer.Key(name);
        writer.StartObject();
        member(writer, "part", piece.part);
        member(writer, "color", piece.color);
        writer.EndObject();
    }
    writer.EndObject();
    writer.EndObject();
}

}  // namespace

std::string runSummaryJson(const RunSummary& summary) {
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    writer.StartObject();
    writer.Key("endReason");
    writer.String(summary.endReason.c_str());
    writer.Key("frames");
    writer.Int64(summary.frames);
    writer.Key("gameSeconds");
    writer.Double(summary.gameSeconds);
    // Left out when empty, unlike "skipped", so the presence of the member itself tells that a
    // scenario was blocked.
    if (!summary.blockedOn.empty()) {
        writer.Key("blockedOn");
        writer.String(summary.blockedOn.c_str(),
                      static_cast<rapidjson::SizeType>(summary.blockedOn.size()));
    }
    writeStrings(writer, "skipped", summary.skipped);
    // Both members appear together or not at all, so the default divergedAt of -1 is not written
    // for a run without a divergence.
    if (!summary.divergence.empty()) {
        writer.Key("divergedAt");
        writer.Int64(summary.divergedAt);
        writer.Key("divergence");
        writer.String(summary.divergence.c_str(),
                      static_cast<rapidjson::SizeType>(summary.divergence.size()));
    }
    // The top-level round fields all describe one round: the one that ended the run, or the last.
    const bool reported = summary.reportedRound >= 0 &&
                          summary.reportedRound < static_cast<int>(summary.rounds.size());
    // Stands in when no round was played: the top-level round members are still written, with an
    // empty scene, empty lists and zero numbers. It must outlive `shown`, which may refer to it.
    const RoundReport none;
    const RoundReport& shown =
        reported ? summary.rounds[static_cast<std::size_t>(summary.reportedRound)] : none;
    writer.Key("roundScene");
    writer.String(shown.scene.c_str());
    writeRoundMembers(writer, shown.log, shown.numbers, shown.scene == "buildTower");
    writer.Key("rounds");
    writer.StartArray();
    // The round shown at the top level appears here again, with its scene under "scene" instead of
    // "roundScene".
    for (const RoundReport& round : summary.rounds) {
        writer.StartObject();
        writer.Key("scene");
        writer.String(round.scene.c_str());
        writeRoundMembers(writer, round.log, round.numbers, round.scene == "buildTower");
        writer.EndObject();
    }
    writer.EndArray();
    writeStored(writer, summary.stored);
    writeStrings(writer, "scenes", summary.scenes);
    writer.Key("buildings");
    writer.StartArray();
    for (const Building& building : summary.city.buildings) {
        writer.StartObject();
        member(writer, "towerId", building.towerId);
        member(writer, "row", building.row);
        member(writer, "col", building.col);
        member(writer, "floors", building.floors);
        member(writer, "population", building.population);
        writer.EndObject();
    }
    writer.EndArray();
    // This is the whole city's total; the "population" inside each building above is that
    // building's own.
    member(writer, "population", summary.city.population);
    member(writer, "dailyIncome", summary.city.dailyIncome);
    writer.Key("launchToMenuSeconds");
    // A menu that was not reached is written as null, so the member is present either way and -1
    // does not pass for a time.
    if (summary.launchToMenuSeconds >= 0.0) {
        writer.Double(summary.launchToMenuSeconds);
    } else {
        writer.Null();
    }
    if (summary.profile) {
        writeProfile(writer, *summary.profile);
    }
    writer.EndObject();
    // The size is given so that the buffer is copied without a search for its end; the newline
    // closes the file's last line.
    return std::string(buffer.GetString(), buffer.GetSize()) + "\n";
}

bool writeRunSummary(const std::string& path, const RunSummary& summary, std::string& error) {
    // `error` is set on failure only, so the caller must go by the returned value and not by the
    // text.
    if (!engine::writeFileAtomically(path, runSummaryJson(summary))) {
        error = "cannot write the report to " + path;
        return false;
    }
    return true;
}

CityProgress readCityProgress() {
    GameDataManager* data = GameDataManager::GetInstance();
    CityProgress city;
    // The census below counts the list that buildingsOnLand() returns, not the loaded table, so
    // the total and the buildings in the report rest on the same list.
    city.buildings = buildingsOnLand(data->loadBuildings().buildings, data->mapSize);
    city.population = takeCensus(city.buildings).population;
    // This value and mapSize are taken from the manager as it stands. finished() calls
    // readStoredProgress() first, so they are read after its reload.
    city.dailyIncome = data->landTaxAmount;
    return city;
}

StoredProgress readStoredProgress() {
    GameDataManager* data = GameDataManager::GetInstance();
    // The load must come before the fields are read. They are then matched to StoredProgress by
    // position, and as all are ints a changed order would go unnoticed.
    data->loadGameConfigures();
    return {data->totalCoin, data->bestScore, data->bestFloor, data->numberOfRound};
}
