#include "player_profile.h"

namespace {

// Short words, so that word + word + two digits never passes the nickname limit.
const char* const kFirstWords[] = {"Bold",  "Swift", "Lucky", "Sunny",
                                   "Brave", "Quiet", "Tall",  "Happy"};
const char* const kSecondWords[] = {"Crane", "Tower", "Brick", "Stack",
                                    "Beam",  "Roof",  "Block", "Spire"};

template <typename T, std::size_t N>
const T& pick(std::mt19937& random, const T (&items)[N]) {
    return items[std::uniform_int_distribution<std::size_t>(0, N - 1)(random)];
}

/// Length in code points of well-formed UTF-8, or npos when it is not well formed: overlong
/// forms, surrogates and values past U+10FFFF are not, as strict JSON readers refuse them.
std::size_t utf8Length(const std::string& text) {
    std::size_t count = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t extra = 0;
        // Where the second byte may lie; the lead byte alone cannot rule out every bad form.
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead < 0x80) {
            extra = 0;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            extra = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            extra = 2;
            low = lead == 0xE0 ? 0xA0 : low;    // below is overlong
            high = lead == 0xED ? 0x9F : high;  // above is a surrogate
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            extra = 3;
            low = lead == 0xF0 ? 0x90 : low;    // below is overlong
            high = lead == 0xF4 ? 0x8F : high;  // above is past U+10FFFF
        } else {
            return std::string::npos;
        }
        if (text.size() - i <= extra) {
            return std::string::npos;
        }
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF)) {
                return std::string::npos;
            }
        }
        i += extra + 1;
        ++count;
    }
    return count;
}

}  // namespace

bool isDrawableAvatar(const PlayerAvatar& avatar) {
    for (int i = 0; i < kAvatarPartCount; ++i) {
        const AvatarPart& p = avatar[i];
        if (p.part < 0 || p.part >= kAvatarPartCounts[i] || p.color < 0 ||
            p.color >= kAvatarColorCount) {
            return false;
        }
    }
    return true;
}

bool isWellFormedUtf8(const std::string& text) {
    return utf8Length(text) != std::string::npos;
}

bool isAcceptableNickName(const std::string& nickName) {
    for (char c : nickName) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) {
            return false;
        }
    }
    const std::size_t length = utf8Length(nickName);
    return length != std::string::npos && length >= 1 && length <= kMaxNickNameLength;
}

NewPlayerLook makeNewPlayerLook(std::mt19937& random, const std::vector<std::string>& countries) {
    NewPlayerLook look;
    look.nickName = std::string(pick(random, kFirstWords)) + pick(random, kSecondWords) +
                    std::to_string(std::uniform_int_distribution<int>(10, 99)(random));
    for (int i = 0; i < kAvatarPartCount; ++i) {
        look.avatar[i].part =
            std::uniform_int_distribution<int>(0, kAvatarPartCounts[i] - 1)(random);
        look.avatar[i].color = std::uniform_int_distribution<int>(0, kAvatarColorCount - 1)(random);
    }
    look.country =
        countries[std::uniform_int_distribution<std::size_t>(0, countries.size() - 1)(random)];
    return look;
}
