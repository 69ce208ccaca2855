// A scene's or layer's listener on the online service for as long as it holds the registration.
#pragma once

#include <cstdint>

#include "lifetime/listener_registration.h"
#include "service/tov_hub_service.h"

struct ServiceListenerSlot {
    using Listener = TovHubServiceListener;
    static void install(Listener* listener) { TovHubService::GetInstance()->setListener(listener); }
    static void remove() { TovHubService::GetInstance()->removeListener(); }
    static std::uint64_t changes() { return TovHubService::GetInstance()->listenerChanges(); }
};

using ServiceListenerRegistration = ListenerRegistration<ServiceListenerSlot>;
