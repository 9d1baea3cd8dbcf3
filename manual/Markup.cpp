/*
 * Splits marked text into styled spans in one pass from left to right, gathering plain text until
 * a complete pair of marks is found. Marks do not nest: what stands between a pair is taken
 * literally.
 */
#include "manual/ProgramManual.h"

namespace {

void Append(Phrase& phrase, TextSpan::Style style, std::string_view text)
{
    if (text.empty())
        return;
    // Neighbouring spans of one style are merged, so "*a**b*" gives a single bold "ab".
    if (!phrase.empty() && phrase.back().Kind == style)
        phrase.back().Text += text;
    else
        phrase.push_back({style, std::string(text)});
}

}  // namespace

Phrase ParseMarkup(std::string_view markup)
{
    Phrase phrase;
    std::size_t plainStart = 0;
    std::size_t at = 0;
    while (at < markup.size()) {
        const char open = markup[at];
        const char close = open == '*' ? '*' : open == '<' ? '>' : '\0';
        const std::size_t end = close ? markup.find(close, at + 1) : std::string_view::npos;
        // A mark without a partner, or an empty pair such as "**", is skipped by one character and
        // stays in the pending plain text.
        if (end == std::string_view::npos || end == at + 1) {
            ++at;
            continue;
        }
        Append(phrase, TextSpan::Style::Plain, markup.substr(plainStart, at - plainStart));
        Append(phrase, open == '*' ? TextSpan::Style::Bold : TextSpan::Style::Italic,
               markup.substr(at + 1, end - at - 1));
        at = plainStart = end + 1;
    }
    Append(phrase, TextSpan::Style::Plain, markup.substr(plainStart));
    return phrase;
}
