/*
 * Reads the list line by line and stops at the first malformed one, discarding the codes gathered
 * so far.
 */
#include "country_codes.h"

#include <fstream>

std::vector<std::string> loadCountryCodes(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return {};
    }
    std::vector<std::string> codes;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // Allows Windows line ends and trailing spaces. Leading spaces stay, so " DE" is rejected,
        // as is a comment after a code.
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) {
            line.pop_back();
        }
        if (line.empty() || line.front() == '#') {
            continue;
        }
        if (line.size() != 2 || line[0] < 'A' || line[0] > 'Z' || line[1] < 'A' || line[1] > 'Z') {
            error = path + ":" + std::to_string(number) + ": not a two-letter country code";
            return {};
        }
        codes.push_back(line);
    }
    if (codes.empty()) {
        error = path + " holds no country code";
    }
    return codes;
}
