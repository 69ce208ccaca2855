// The engine's HTTP client on the browser's fetch, driven from a page: the same cases the native
// client's tests check (headers and bodies both ways, status codes, queued order, time-outs, the
// size cap, one result per request) against tests/web/http_client_test.py's server, which serves
// this page too. Each result goes to Module.caseEnded(name, json); Module.casesStarted(count)
// says how many to expect.
#include <emscripten.h>

#include <cstdlib>
#include <string>

#include "engine/base/main_thread_queue.h"
#include "engine/net/http_client.h"

namespace {

// clang-format off
EM_JS(void, caseEnded, (const char* name, const char* json), {
    Module.caseEnded(UTF8ToString(name), JSON.parse(UTF8ToString(json)));
});
EM_JS(void, casesStarted, (int count), { Module.casesStarted(count); });
// The client takes whole addresses only: the page's own origin, plain http on loopback.
EM_JS(char*, pageOrigin, (), {
    var text = location.origin + '/';
    var size = lengthBytesUTF8(text) + 1;
    var copy = _malloc(size);
    stringToUTF8(text, copy, size);
    return copy;
});
// clang-format on

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            out += ' ';
        } else {
            out += c;
        }
    }
    return out + "\"";
}

void send(const char* name, engine::HttpRequest::Type type, const std::string& path, bool queued,
          const std::string& body = std::string()) {
    engine::HttpRequest* request = engine::HttpRequest::create();
    request->setRequestType(type);
    static const std::string origin = [] {
        char* text = pageOrigin();
        std::string copy(text);
        free(text);
        return copy;
    }();
    request->setUrl(origin + path);
    request->setHeaders({"X-Probe: " + std::string(name), "Content-Type: text/plain"});
    if (!body.empty()) {
        request->setRequestData(body.data(), body.size());
    }
    const double started = emscripten_get_now();
    request->setResponseCallback([name, started](engine::HttpClient*, engine::HttpResponse* r) {
        const std::vector<char>& data = *r->getResponseData();
        const std::string json =
            "{\"succeed\":" + std::string(r->isSucceed() ? "true" : "false") +
            ",\"code\":" + std::to_string(r->getResponseCode()) + ",\"body\":" +
            quoted(
                std::string(data.begin(), data.begin() + std::min<std::size_t>(data.size(), 200))) +
            ",\"bytes\":" + std::to_string(data.size()) +
            ",\"error\":" + quoted(r->getErrorBuffer()) +
            ",\"seconds\":" + std::to_string((emscripten_get_now() - started) / 1000.0) + "}";
        caseEnded(name, json.c_str());
    });
    engine::HttpClient* client = engine::HttpClient::getInstance();
    if (queued) {
        client->send(request);
    } else {
        client->sendImmediate(request);
    }
}

void pump() {
    engine::MainThreadQueue::getInstance().runPending();
}

}  // namespace

int main() {
    using Type = engine::HttpRequest::Type;
    engine::HttpClient* client = engine::HttpClient::getInstance();
    client->setTimeoutForConnect(1);
    client->setTimeoutForRead(1);
    client->setResponseSizeLimit(64 * 1024);
    casesStarted(9);
    send("get", Type::GET, "echo?x=1", false);
    send("post", Type::POST, "echo", false, "a body");
    send("status", Type::GET, "status/500", false);
    send("stall", Type::GET, "stall", false);
    send("trickle", Type::GET, "trickle", false);
    send("big", Type::GET, "big", false);
    // Its answer comes after its time-out: nothing of it may arrive after its result.
    send("late", Type::GET, "late", false);
    // Queued: the second starts only once the slow first has ended.
    send("queuedSlow", Type::GET, "slow", true);
    send("queuedNext", Type::GET, "echo?after=slow", true);
    emscripten_set_main_loop(&pump, 0, 0);
    return 0;
}
