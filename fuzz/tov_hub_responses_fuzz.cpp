// Every reader of the player service's answers gets the same arbitrary bytes; none may crash,
// hang or touch memory it does not own.
#include <cstddef>
#include <cstdint>
#include <string>

#include "service/tov_hub_responses.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string body(reinterpret_cast<const char*>(data), size);
    parseRegistryResponse(body);
    parseConfirmResponse(body);
    parsePlayerDetailResponse(body);
    parseUpdatePlayerResponse(body);
    parseLeaderboardRecordsResponse(body);
    parseGetPlayerRecordResponse(body);
    return 0;
}
