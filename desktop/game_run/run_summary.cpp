#include "desktop/game_run/run_summary.h"

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <utility>
#include "data/city_census.h"

#include "data/game_data_manager.h"
#include "engine/storage/atomic_file.h"

namespace {

using Writer = rapidjson::PrettyWriter<rapidjson::StringBuffer>;

void member(Writer& writer, const char* name, int value) {
    writer.Key(name);
    writer.Int(value);
}

void writeLandings(Writer& writer, const RoundLog& round) {
    writer.Key("landings");
    writer.StartArray();
    for (const LandingRecord& landing : round.landings) {
        writer.StartObject();
        member(writer, "accuracy", landing.accuracy);
        member(writer, "widthLevel", landing.widthLevel);
        member(writer, "diamonds", landing.diamonds);
        writer.EndObject();
    }
    writer.EndArray();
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
    writeLandings(writer, summary.round);
    member(writer, "score", summary.numbers.score);
    member(writer, "floorCount", summary.numbers.floorCount);
    member(writer, "widthLevel", summary.numbers.widthLevel);
    member(writer, "stepCounter", summary.numbers.stepCounter);
    member(writer, "roundDiamonds", summary.numbers.roundDiamonds);
    member(writer, "continues", summary.round.continues);
    writer.Key("popups");
    writer.StartArray();
    for (const std::string& popup : summary.round.popups) {
        writer.String(popup.c_str());
    }
    writer.EndArray();
    member(writer, "peakBodies", summary.round.peakBodies);
    member(writer, "peakNodes", summary.round.peakNodes);
    writeStored(writer, summary.stored);
    writer.Key("scenes");
    writer.StartArray();
    for (const std::string& scene : summary.scenes) {
        writer.String(scene.c_str());
    }
    writer.EndArray();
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
    member(writer, "population", summary.city.population);
    member(writer, "dailyIncome", summary.city.dailyIncome);
    writer.Key("launchToMenuSeconds");
    if (summary.launchToMenuSeconds >= 0.0) {
        writer.Double(summary.launchToMenuSeconds);
    } else {
        writer.Null();
    }
    if (summary.profile) {
        writeProfile(writer, *summary.profile);
    }
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize()) + "\n";
}

bool writeRunSummary(const std::string& path, const RunSummary& summary, std::string& error) {
    if (!engine::writeFileAtomically(path, runSummaryJson(summary))) {
        error = "cannot write the report to " + path;
        return false;
    }
    return true;
}

CityProgress readCityProgress() {
    GameDataManager* data = GameDataManager::GetInstance();
    CityProgress city;
    city.buildings = buildingsOnLand(data->loadBuildings().buildings, data->mapSize);
    city.population = takeCensus(city.buildings).population;
    city.dailyIncome = data->landTaxAmount;
    return city;
}

StoredProgress readStoredProgress() {
    GameDataManager* data = GameDataManager::GetInstance();
    data->loadGameConfigures();
    return {data->totalCoin, data->bestScore, data->bestFloor, data->numberOfRound};
}
