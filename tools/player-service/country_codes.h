// The country codes the service hands to new players, one per line in a text file ('#' starts
// a comment). The game shows a flag picture named by the code, so only two capital letters pass.
#pragma once

#include <string>
#include <vector>

/// The codes in file order; empty with `error` filled when the file is unreadable, holds a bad
/// line or no code at all.
std::vector<std::string> loadCountryCodes(const std::string& path, std::string& error);
