// Reads the generated assets/manifest.txt: one line per file, its kind first.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace stackvale::test {

struct ManifestEntry {
    std::string kind;  // "png", "mp3" or "ttf"
    std::string path;
    long a = 0;        // png: width; mp3: sample rate
    long b = 0;        // png: height; mp3: frames
    std::string mode;  // mp3: "once" or "loop"
};

inline std::vector<ManifestEntry> readManifest() {
    std::vector<ManifestEntry> entries;
    std::ifstream in(std::string(STACKVALE_ASSET_DIR) + "/manifest.txt");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream fields(line);
        ManifestEntry e;
        fields >> e.kind >> e.path;
        if (e.kind != "ttf") {
            fields >> e.a >> e.b;
        }
        if (e.kind == "mp3") {
            fields >> e.mode;
        }
        entries.push_back(e);
    }
    return entries;
}

inline std::vector<ManifestEntry> entriesOfKind(const std::string& kind) {
    std::vector<ManifestEntry> out;
    for (const ManifestEntry& e : readManifest()) {
        if (e.kind == kind) {
            out.push_back(e);
        }
    }
    return out;
}

inline std::string assetPath(const std::string& relative) {
    return std::string(STACKVALE_ASSET_DIR) + "/" + relative;
}

}  // namespace stackvale::test
