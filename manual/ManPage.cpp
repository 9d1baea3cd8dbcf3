// The manual page: the manual's content in man's source format.
#include "manual/ProgramManual.h"

#include <cctype>
#include <sstream>

namespace {

// Text as roff sets it: a backslash printed, a hyphen kept a minus where
// the user types it (options, switches), and no line that starts a request.
std::string Escaped(std::string_view text, bool typed)
{
    std::string escaped;
    for (const char c : text) {
        // The backslash is roff's escape character, so it is replaced in every style, typed or
        // not.
        if (c == '\\')
            escaped += "\\e";
        else if (c == '-' && typed)
            escaped += "\\-";
        else
            escaped += c;
    }
    return escaped;
}

std::string Roff(const Phrase& phrase)
{
    std::string line;
    for (const TextSpan& span : phrase) {
        switch (span.Kind) {
        case TextSpan::Style::Plain:
            line += Escaped(span.Text, false);
            break;
        case TextSpan::Style::Bold:
            // Ending each styled span with \fR returns to the roman font, so the next span starts
            // from a known state.
            line += "\\fB" + Escaped(span.Text, true) + "\\fR";
            break;
        case TextSpan::Style::Italic:
            line += "\\fI" + Escaped(span.Text, true) + "\\fR";
            break;
        }
    }
    // A '.' or a single quote at the start of a line would make roff read it as a request; the
    // zero-width \& in front prevents that. A line that opens with a bold or italic span already
    // starts with a backslash.
    if (!line.empty() && (line[0] == '.' || line[0] == '\''))
        line.insert(0, "\\&");
    return line;
}

std::string Upper(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

std::string ManPageSource(const ProgramManual& manual, std::string_view version, std::string_view date)
{
    std::ostringstream out;
    // Upper runs before Escaped: the other way round it would also change the letters of the
    // escapes, turning \e into \E.
    out << ".TH " << Escaped(Upper(manual.Name), true) << " 1 " << Escaped(date, true) << " \""
        << Escaped(manual.Name, true) << ' ' << Escaped(version, false) << "\" \"User Commands\"\n";
    out << ".SH NAME\n" << Escaped(manual.Name, true) << " \\- " << Escaped(manual.Purpose, false) << '\n';
    out << ".SH SYNOPSIS\n";
    for (const Phrase& line : manual.Synopsis)
        out << Roff(line) << '\n';
    for (const ManualSection& section : manual.Sections) {
        out << ".SH \"" << Upper(section.Title) << "\"\n";
        for (const Phrase& paragraph : section.Paragraphs) {
            // .SH opens the first paragraph itself, so .PP is needed just between paragraphs.
            if (&paragraph != &section.Paragraphs.front())
                out << ".PP\n";
            out << Roff(paragraph) << '\n';
        }
        // .TP takes the single next line as the tag and what follows as the indented body, so the
        // term has to stay on one line.
        for (const ManualEntry& entry : section.Entries)
            out << ".TP\n" << Roff(entry.Term) << '\n' << Roff(entry.Text) << '\n';
    }
    return out.str();
}
