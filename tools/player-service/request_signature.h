// Signed requests carry "salt": the SHA-256 (lowercase hex) of a salt from the shared table
// followed by the request's own fields. The salt is picked by the player id.
#pragma once

#include <array>
#include <string>

#include "service/service_settings.h"

/// The salt table index for a player id, 0 to 99 for any id, negative ones included.
int saltIndexFor(long long playerId);
/// SHA-256 of `text` in lowercase hexadecimal.
std::string sha256Hex(const std::string& text);
/// True when `digest` is the digest of the player's salt followed by `signedFields`.
bool isSignedBy(const std::array<std::string, kSaltCount>& salts, long long playerId,
                const std::string& signedFields, const std::string& digest);
