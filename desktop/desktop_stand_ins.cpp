#include "desktop/desktop_stand_ins.h"

#include "desktop/ads_standin/desktop_ad_network.h"

DesktopAdNetwork& installDesktopStandIns(const DesktopOptions& options) {
    // Never destroyed: the engine may call it until the program's very end.
    static auto* adNetwork = new DesktopAdNetwork(options.adFillRate, options.adShowFailureRate);
    engine::JavaStaticCaller::install(adNetwork);
    return *adNetwork;
}
