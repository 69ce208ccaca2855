// Reading a share (a number from 0 to 1) from the command line, as in "--ad-fill-rate 0.5" or
// "offset:0.25". One reader for the options and the bot's plan, in the C locale whatever the
// user's, and without std::from_chars for doubles, which the browser build's library lacks.
#pragma once

#include <string>

/// The whole of `text` as a number within [0, 1]; false (value untouched) otherwise.
bool parseShare(const std::string& text, double& value);
