/*
 * Keeps the part tabs as one table, used both to find a tab by its tag and to bring an avatar into
 * range. Each row points to the Avatar member it edits, so one loop covers the six drawn parts;
 * background and frame have no row and are handled separately.
 */
#include "profile/avatar_part_tabs.h"

#include "profile/avatar_object.h"

namespace {

// Background and frame are stored, not drawn; their numbers span the same 0 to 7 as a colour.
constexpr int kUndrawnPartCount = kAvatarColorCount;

// Part and colour are corrected independently: part 20 with colour 5, among 16 pieces, becomes
// part 0 and keeps colour 5.
void bringIntoRange(AvatarPiece& piece, int pieceCount) {
    if (piece.part < 0 || piece.part >= pieceCount) {
        piece.part = 0;
    }
    piece.color = avatarColorIndex(piece.color);
}

}  // namespace

const std::array<AvatarPartTab, kAvatarPartTabCount> avatarPartTabs = {{
    {"hair", 2100, kAvatarHairPieces, true, &Avatar::hair},
    {"body", 2200, kAvatarBodyPieces, false, &Avatar::body},
    {"brow", 2300, kAvatarBrowPieces, true, &Avatar::brow},
    {"eye", 2400, kAvatarEyePieces, true, &Avatar::eye},
    {"mouth", 2500, kAvatarMouthPieces, false, &Avatar::mouth},
    {"clothes", 2600, kAvatarClothesPieces, false, &Avatar::clothes},
}};

// Returns a pointer into the static table, so the caller must not delete it.
const AvatarPartTab* avatarPartTabByTag(int tag) {
    for (const AvatarPartTab& tab : avatarPartTabs) {
        if (tab.tag == tag) {
            return &tab;
        }
    }
    return nullptr;
}

Avatar avatarInEditorRange(const Avatar& avatar) {
    Avatar result = avatar;
    for (const AvatarPartTab& tab : avatarPartTabs) {
        bringIntoRange(result.*tab.piece, tab.pieceCount);
    }
    bringIntoRange(result.background, kUndrawnPartCount);
    bringIntoRange(result.frame, kUndrawnPartCount);
    return result;
}
