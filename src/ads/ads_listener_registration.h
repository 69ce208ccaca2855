// A scene's listener on the ads bridge for as long as the scene holds the registration.
#pragma once

#include <cstdint>

#include "ads/ads_helper.h"
#include "lifetime/listener_registration.h"

struct AdsListenerSlot {
    using Listener = AdsHelperListener;
    static void install(Listener* listener) {
        AdsHelper::GetInstance()->setAdsHelperListener(listener);
    }
    static void remove() { AdsHelper::GetInstance()->removeAdsHelperListener(); }
    static std::uint64_t changes() { return AdsHelper::GetInstance()->listenerChanges(); }
};

using AdsListenerRegistration = ListenerRegistration<AdsListenerSlot>;
