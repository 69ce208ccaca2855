#include "desktop/share_text.h"

#include <locale>
#include <sstream>

bool parseShare(const std::string& text, double& value) {
    if (text.empty() || text.front() == ' ' || text.front() == '+') {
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
