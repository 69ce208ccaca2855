// The avatar editor's part tabs, in their order on the strip: which part each edits, its button
// tag, how many pieces it offers and whether its colour can be chosen; and the avatar brought
// into the editor's ranges.
#pragma once

#include <array>

#include "profile/avatar.h"

struct AvatarPartTab {
    /// Folder and button picture name: "hair", "body", "brow", "eye", "mouth", "clothes".
    const char* name;
    int tag;
    int pieceCount;
    bool hasColorBar;
    AvatarPiece Avatar::*piece;
};

constexpr int kAvatarPartTabCount = 6;
extern const std::array<AvatarPartTab, kAvatarPartTabCount> avatarPartTabs;

/// The tab with `tag`, or none.
const AvatarPartTab* avatarPartTabByTag(int tag);

/// `avatar` with every number its pictures or colour table do not cover set to 0, so the editor
/// never shows or saves back a value nothing can draw.
Avatar avatarInEditorRange(const Avatar& avatar);
