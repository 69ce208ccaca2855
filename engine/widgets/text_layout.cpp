/*
 * Text comes in as one string and leaves as measured lines. It is first cut at line breaks; with a
 * width limit the pieces are then wrapped word by word, without one they stay whole. The steps
 * append to one shared vector, which keeps the lines in reading order. A last pass trims trailing
 * spaces and measures again, so a stored width stays in step with its text.
 */
#include "engine/widgets/text_layout.h"

#include "engine/widgets/utf8.h"

namespace engine {
namespace {

// The loop runs one step past the last character, so the end of the text closes a paragraph as a
// line break does: "a\n" gives "a" and "", and empty text gives one empty paragraph.
std::vector<std::string> splitParagraphs(const std::string& text) {
    std::vector<std::string> paragraphs;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\n') {
            paragraphs.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return paragraphs;
}

/// Breaks a single word that is wider than a line; the last piece stays open for more words.
void breakLongWord(TTF_Font* font, const std::string& word, int maxWidth,
                   std::vector<TextLine>& lines, std::string& current) {
    current.clear();
    for (std::size_t offset = 0; offset < word.size();) {
        const std::size_t length = utf8::codePointLength(word, offset);
        const std::string candidate = current + word.substr(offset, length);
        // A code point wider than the limit still gets a line to itself; without the empty test,
        // an empty line would be pushed before it.
        if (!current.empty() && measureTextWidth(font, candidate) > maxWidth) {
            lines.push_back({current, measureTextWidth(font, current)});
            current = word.substr(offset, length);
        } else {
            current = candidate;
        }
        offset += length;
    }
}

void wrapParagraph(TTF_Font* font, const std::string& paragraph, int maxWidth,
                   std::vector<TextLine>& lines) {
    std::string current;
    std::size_t start = 0;
    // With <=, a trailing space yields one more, empty word, so "a " keeps its space.
    while (start <= paragraph.size()) {
        std::size_t end = paragraph.find(' ', start);
        if (end == std::string::npos) {
            end = paragraph.size();
        }
        const std::string word = paragraph.substr(start, end - start);
        std::string candidate = current;
        if (!candidate.empty()) {
            candidate += ' ';
        }
        candidate += word;
        if (current.empty() || measureTextWidth(font, candidate) <= maxWidth) {
            current = candidate;
        } else {
            lines.push_back({current, measureTextWidth(font, current)});
            current = word;
        }
        if (measureTextWidth(font, current) > maxWidth) {
            // The copy is needed because breakLongWord clears current before it reads the word.
            const std::string longWord = current;
            breakLongWord(font, longWord, maxWidth, lines, current);
        }
        start = end + 1;
    }
    lines.push_back({current, measureTextWidth(font, current)});
}

}  // namespace

int measureTextWidth(TTF_Font* font, const std::string& text) {
    int width = 0;
    int height = 0;
    if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &width, &height) != 0) {
        return 0;
    }
    return width;
}

std::vector<TextLine> layoutText(TTF_Font* font, const std::string& text, int maxWidth) {
    std::vector<TextLine> lines;
    for (const std::string& paragraph : splitParagraphs(text)) {
        if (maxWidth > 0) {
            wrapParagraph(font, paragraph, maxWidth, lines);
        } else {
            lines.push_back({paragraph, measureTextWidth(font, paragraph)});
        }
    }
    // Spaces before a line break would push centred and right-aligned lines off their place.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        TextLine& line = lines[i];
        // For an empty or all-space line the search gives npos, and npos + 1 wraps to 0: the empty
        // line compares equal and is skipped, the other is erased from 0.
        const std::size_t end = line.text.find_last_not_of(' ');
        if (end + 1 != line.text.size()) {
            line.text.erase(end == std::string::npos ? 0 : end + 1);
            line.width = measureTextWidth(font, line.text);
        }
    }
    return lines;
}

}  // namespace engine
