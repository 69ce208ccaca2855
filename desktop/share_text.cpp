#include "desktop/share_text.h"

#include <cctype>
#include <locale>
#include <sstream>

bool parseShare(const std::string& text, double& value) {
    // The stream would skip leading blanks and take a sign; a share is written plainly.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text.front())) != 0 ||
        text.front() == '+') {
        return false;
    }
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    double parsed = 0.0;
    in >> parsed;
    if (in.fail() || in.peek() != std::char_traits<char>::eof() ||
        !(parsed >= 0.0 && parsed <= 1.0)) {
        return false;
    }
    value = parsed;
    return true;
}
