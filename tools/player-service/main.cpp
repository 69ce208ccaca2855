// The local player service: HTTPS on 127.0.0.1 with SQLite storage, for tests and local play.
#include <httplib.h>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <limits>
#include <memory>
#include <thread>

#include "country_codes.h"
#include "demo_players.h"
#include "player_service_api.h"
#include "player_store.h"
#include "self_signed_certificate.h"
#include "service/service_settings.h"
#include "service_options.h"

namespace {

// Each open connection holds a worker while it waits, so idle ones must not use up the pool:
// far more workers than callers a test or local play opens at once, and short waits for a
// handshake, a request or the next one. A caller that keeps sending keeps its connection.
constexpr std::size_t kWorkers = 64;
constexpr time_t kReadTimeoutSeconds = 2;
constexpr time_t kIdleTimeoutSeconds = 1;
constexpr std::size_t kRequestsPerConnection = std::numeric_limits<std::size_t>::max();

int fail(const std::string& why) {
    std::cerr << "player-service: " << why << '\n';
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    // Termination requests are taken by one thread with sigwait; every other thread (the
    // server's workers included) inherits the blocked mask.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    ServiceOptions options;
    std::string error;
    if (!parseServiceOptions(argc, argv, options, error)) {
        return fail(error);
    }
    const ServiceSettings settings = loadServiceSettings(options.settingsPath);
    if (!settings.valid) {
        return fail(options.settingsPath + ": " + settings.error);
    }
    const auto port = options.port ? options.port : portOfOrigin(settings.baseUrl);
    if (!port) {
        return fail("no port in " + settings.baseUrl);
    }
    auto countries = loadCountryCodes(options.countryCodesPath, error);
    if (countries.empty()) {
        return fail(error);
    }
    PlayerStore store;
    if (!store.open(options.databasePath, error)) {
        return fail(error);
    }
    if (options.seedPlayers > 0 && !seedDemoPlayers(store, options.seedPlayers, countries, error)) {
        return fail(error);
    }

    std::unique_ptr<httplib::SSLServer> server;
    if (!options.certificatePath.empty()) {
        server = std::make_unique<httplib::SSLServer>(options.certificatePath.c_str(),
                                                      options.keyPath.c_str());
    } else {
        SelfSignedCertificate identity;
        if (!identity.valid() || !identity.writeCertificate(options.certificateOutPath)) {
            return fail("cannot make a certificate in " + options.certificateOutPath);
        }
        server = std::make_unique<httplib::SSLServer>(identity.certificate(), identity.key());
    }
    if (!server->is_valid()) {
        return fail("cannot set up TLS with the given certificate and key");
    }
    server->new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
    server->set_read_timeout(kReadTimeoutSeconds);
    server->set_keep_alive_timeout(kIdleTimeoutSeconds);  // nor hold up a stop
    server->set_keep_alive_max_count(kRequestsPerConnection);
    int listener = -1;
    server->set_socket_options([&listener](int socket) {
        httplib::default_socket_options(socket);
        listener = socket;
    });
    // Headers and body go out as separate writes; without this each answer waits ~40 ms for
    // the client's delayed acknowledgement.
    server->set_tcp_nodelay(true);
    PlayerServiceApi api(store, settings.salts, std::move(countries));
    api.setSubmitDelay(std::chrono::milliseconds(options.slowSubmitMilliseconds));
    api.install(*server);
    if (!options.pageDirectory.empty()) {
        // Read-only files, and the library keeps requests inside the folder.
        if (!server->set_mount_point("/play", options.pageDirectory)) {
            return fail("no page folder at " + options.pageDirectory);
        }
        server->set_file_extension_and_mimetype_mapping("wasm", "application/wasm");
        server->set_file_extension_and_mimetype_mapping("data", "application/octet-stream");
        server->Get("/", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("/play/");
        });
    }

    int bound = *port;
    if (*port == 0) {
        bound = server->bind_to_any_port("127.0.0.1");
    } else if (!server->bind_to_port("127.0.0.1", *port)) {
        bound = -1;
    }
    if (bound <= 0) {
        return fail("cannot listen on 127.0.0.1:" + std::to_string(*port));
    }
    // The server library's backlog of 5 makes a burst of callers wait a second for the retry of
    // their connection; a second listen() only widens it.
    listen(listener, static_cast<int>(kWorkers));
    std::cout << "listening on 127.0.0.1:" << bound << std::endl;

    std::thread stopper([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        server->stop();
    });
    server->listen_after_bind();
    kill(getpid(), SIGTERM);  // wakes the stopper if the server ended on its own
    stopper.join();
    return 0;
}
