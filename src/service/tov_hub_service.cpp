/*
 * Runs the traffic with the player service and keeps the local player's identity across launches.
 * Start-up loads the stored id, registers if there is none, then confirms it, saving each result
 * in the key-value store. Other calls build a request from `settings_` and `playerId` as they
 * stand at that moment, so the id should be loaded before they are made. `requestModel` sends
 * those whose answer is parsed, `requestAndForget` the rest; results go to the caller's callback
 * or to `listener_`.
 */
#include "service/tov_hub_service.h"

#include <utility>

#include "engine/base/main_thread_queue.h"
#include "engine/net/http_client.h"
#include "engine/storage/key_value_store.h"
#include "service/tov_hub_responses.h"

namespace {

// Despite its name the first key holds the player id, not the game id.
const char* const kPlayerIdKey = "TOVHUB_GAME_ID_KEY";
// Renaming this key would make a saved confirmation read as false, and start-up would confirm the
// player again.
const char* const kConfirmedKey = "TOVHUB_CONFIRM_KEY";
// Set for connecting and for reading separately, so one request may take longer than this in
// total.
constexpr int kTimeoutSeconds = 10;

// Only a completed HTTP 200 has a body worth reading.
bool isTransferOk(engine::HttpResponse* response) {
    return response != nullptr && response->getResponseCode() == 200 && response->isSucceed();
}

engine::HttpRequest* makeHttpRequest(const TovHubRequest& request) {
    engine::HttpRequest* http = engine::HttpRequest::create();
    http->setRequestType(request.method);
    http->setUrl(request.url);
    http->setHeaders(request.headers);
    // GET requests have an empty body and get no request data.
    if (!request.body.empty()) {
        http->setRequestData(request.body.data(), request.body.size());
    }
    return http;
}

}  // namespace

TovHubService* TovHubService::GetInstance() {
    // Response callbacks capture `this`; as the instance is never deleted, a late answer still
    // finds it.
    static TovHubService* instance = new TovHubService();
    return instance;
}

TovHubService::TovHubService() {
    engine::HttpClient* client = engine::HttpClient::getInstance();
    client->setTimeoutForConnect(kTimeoutSeconds);
    client->setTimeoutForRead(kTimeoutSeconds);
    const std::string path = serviceSettingsPathFromEnvironment();
    // With no path given, `settings_` stays at its default until `configure` is called.
    if (!path.empty()) {
        configure(loadServiceSettings(path));
    }
}

void TovHubService::configure(const ServiceSettings& settings) {
    settings_ = settings;
    // Invalid settings replace the old ones too, which stops later requests, but they leave the
    // client's CA file as it was.
    if (settings_.valid) {
        engine::HttpClient::getInstance()->setCaFile(settings_.caFile);
    }
}

void TovHubService::setListener(TovHubServiceListener* listener) {
    listener_ = listener;
    // Counting changes tells apart two listeners that happen to get the same address: set, remove
    // and set again ends at 3, not back at 1.
    ++listenerChanges_;
}

void TovHubService::removeListener() {
    delete listener_;
    listener_ = nullptr;
    ++listenerChanges_;
}

bool TovHubService::getServiceStatus() {
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    // Overwrites `playerId` in memory, with 0 when nothing is stored. `processInitTOVHService`
    // relies on this before it tests the id.
    playerId = store->getIntegerForKey(kPlayerIdKey, 0);
    return store->getBoolForKey(kConfirmedKey, false);
}

void TovHubService::processInitTOVHService(std::function<void(bool)> callback) {
    if (getServiceStatus()) {
        callback(true);
        return;
    }
    // Captures a copy of `callback`, because the registration path below needs its own to report a
    // failed registration.
    auto confirm = [this, callback](int id) {
        requestConfirmPlayer(
            id, [callback](bool confirmed, const PlayerRegistryConfirmResponseModel&) {
                engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
                // A failed confirmation is stored as false while the id stays stored, so the next
                // start skips registration and only confirms.
                store->setBoolForKey(kConfirmedKey, confirmed);
                store->flush();
                callback(confirmed);
            });
    };
    if (playerId != 0) {
        confirm(playerId);
        return;
    }
    requestRegistryPlayer([this, callback = std::move(callback), confirm = std::move(confirm)](
                              bool registered, const PlayerRegistryResponseModel& model) {
        if (!registered) {
            callback(false);
            return;
        }
        engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
        // The id is saved and flushed before confirming. If the game ends in between, the next
        // start confirms this same id instead of registering a second player.
        store->setIntegerForKey(kPlayerIdKey, model.playerId);
        store->flush();
        playerId = model.playerId;
        confirm(model.playerId);
    });
}

template <typename Model>
void TovHubService::requestModel(const TovHubRequest& request, Send send,
                                 std::optional<Model> (*parse)(const std::string&),
                                 std::function<void(bool, Model)> deliver) {
    if (!settings_.valid) {
        // Still answer from the frame loop, as a real failure would, never inside the caller.
        engine::MainThreadQueue::getInstance().post([deliver] { deliver(false, Model{}); });
        return;
    }
    engine::HttpRequest* http = makeHttpRequest(request);
    // Captures the parser and the callback but not `this`; `deliver` runs once on each path
    // through this function.
    http->setResponseCallback(
        [parse, deliver](engine::HttpClient*, engine::HttpResponse* response) {
            if (!isTransferOk(response)) {
                deliver(false, Model{});
                return;
            }
            // The data is a plain run of characters with no promised terminator, so the string is
            // built from both ends of the range.
            const std::vector<char>& data = *response->getResponseData();
            std::optional<Model> model = parse(std::string(data.begin(), data.end()));
            // Success takes both HTTP 200 and "code" 200 inside the body; an HTTP 200 whose body
            // says 500 arrives as false with an empty model. Moving the value out leaves the
            // optional engaged, so `has_value()` is right whichever argument is evaluated first.
            deliver(model.has_value(), model ? std::move(*model) : Model{});
        });
    if (send == Send::Queued) {
        engine::HttpClient::getInstance()->send(http);
    } else {
        engine::HttpClient::getInstance()->sendImmediate(http);
    }
}

void TovHubService::requestAndForget(const TovHubRequest& request,
                                     std::function<void()> onAnswered) {
    if (!settings_.valid) {
        // Calling an empty `std::function` throws, so it is tested before being posted. Posting
        // also keeps it from running inside the caller.
        if (onAnswered) {
            engine::MainThreadQueue::getInstance().post(std::move(onAnswered));
        }
        return;
    }
    engine::HttpRequest* http = makeHttpRequest(request);
    if (onAnswered) {
        http->setResponseCallback(
            [onAnswered = std::move(onAnswered)](engine::HttpClient*, engine::HttpResponse*) {
                onAnswered();
            });
    }
    engine::HttpClient::getInstance()->sendImmediate(http);
}

void TovHubService::requestRegistryPlayer(
    std::function<void(bool, PlayerRegistryResponseModel)> callback) {
    // The one request sent as `Send::Queued`; the others that come through `requestModel` are
    // immediate.
    requestModel(buildRegistryRequest(settings_), Send::Queued, parseRegistryResponse,
                 std::move(callback));
}

void TovHubService::requestConfirmPlayer(
    int id, std::function<void(bool, PlayerRegistryConfirmResponseModel)> callback) {
    // Uses the id passed in, not the `playerId` member.
    requestModel(buildConfirmRequest(settings_, id), Send::Immediate, parseConfirmResponse,
                 std::move(callback));
}

void TovHubService::requestPlayerDetail(std::function<void(bool, PlayerDetailModel)> callback) {
    requestModel(buildPlayerDetailRequest(settings_, playerId), Send::Immediate,
                 parsePlayerDetailResponse, std::move(callback));
}

void TovHubService::requestUpdatePlayer(
    Avatar avatar, std::string nickName,
    std::function<void(bool, PlayerUpdateResponseModel)> callback) {
    requestModel(buildUpdatePlayerRequest(settings_, playerId, avatar, nickName), Send::Immediate,
                 parseUpdatePlayerResponse, std::move(callback));
}

void TovHubService::requestPingPlayer() {
    requestAndForget(buildPingRequest(settings_, playerId));
}

void TovHubService::requestSubmitAndForgetPlayerRecords(std::vector<PlayerRecord> records,
                                                        std::function<void()> onAnswered) {
    // The body is built before this returns, using the current `playerId` for every record
    // whatever id the records hold.
    requestAndForget(buildSubmitRecordsRequest(settings_, playerId, records),
                     std::move(onAnswered));
}

void TovHubService::requestGameLeaderboardRecords(int leaderboardId, int pageSize) {
    // The model type is spelled out because it cannot be deduced from a lambda, unlike from the
    // `std::function` callbacks above.
    requestModel<std::vector<GamePlayerRecord>>(
        buildLeaderboardRecordsRequest(settings_, leaderboardId, pageSize, playerId),
        Send::Immediate, parseLeaderboardRecordsResponse,
        [this](bool success, std::vector<GamePlayerRecord> records) {
            // The listener is looked up when the answer arrives, not when the request is sent. One
            // installed in between receives the result, and after `removeListener` it is dropped.
            if (listener_ != nullptr) {
                listener_->tovhRequestGameLeaderboardRecordsCallBack(success, std::move(records));
            }
        });
}

void TovHubService::requestGetPlayerRecord(int leaderboardId) {
    // The listener gets the record without the leaderboard id, so it must know itself which
    // leaderboard it asked about.
    requestModel<GamePlayerRecord>(
        buildGetPlayerRecordRequest(settings_, playerId, leaderboardId), Send::Immediate,
        parseGetPlayerRecordResponse, [this](bool success, GamePlayerRecord record) {
            if (listener_ != nullptr) {
                listener_->tovhRequestGetPlayerRecordCallBack(success, std::move(record));
            }
        });
}
