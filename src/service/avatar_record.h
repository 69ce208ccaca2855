// A player's avatar as the service stores and sends it: eight (picture number, colour number)
// pairs. A plain record with no dependencies, so the service and the screens can both hold one.
#pragma once

#include <cstdint>

struct AvatarPiece {
    int32_t part = 0;
    int32_t color = 0;

    bool operator==(const AvatarPiece& o) const { return part == o.part && color == o.color; }
    bool operator!=(const AvatarPiece& o) const { return !(*this == o); }
};

struct Avatar {
    AvatarPiece body;
    AvatarPiece hair;
    AvatarPiece eye;
    AvatarPiece brow;
    AvatarPiece mouth;
    AvatarPiece clothes;
    AvatarPiece background;
    AvatarPiece frame;

    bool operator==(const Avatar& o) const {
        return body == o.body && hair == o.hair && eye == o.eye && brow == o.brow &&
               mouth == o.mouth && clothes == o.clothes && background == o.background &&
               frame == o.frame;
    }
    bool operator!=(const Avatar& o) const { return !(*this == o); }
};
