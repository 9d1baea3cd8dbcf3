/*
 * Splits report lines and candidate names by position alone, without checking that the parts make
 * sense.
 */
#include "analysis/ReportLineFields.h"

int CharPos(char c, const std::string& text)
{
    // Adding 1 frees 0 to mean "not found": a tab at index 0 gives 1.
    const std::string::size_type position = text.find(c);
    return position == std::string::npos ? 0 : static_cast<int>(position) + 1;
}

std::string LineName(const std::string& line)
{
    const int tab = CharPos('\t', line);
    // The 1-based tab position less one is the length of the name: "ab\t4" has its tab at 3 and
    // yields "ab".
    return tab == 0 ? std::string() : line.substr(0, static_cast<std::string::size_type>(tab - 1));
}

std::string ScoreField(const std::string& line)
{
    const std::string::size_type tab = line.rfind('\t');
    return tab == std::string::npos ? line : line.substr(tab + 1);
}

std::string ImplementationStem(const std::string& name)
{
    return name.size() < 2 ? std::string() : name.substr(0, name.size() - 2);
}

bool HasCopyLetter(const std::string& name)
{
    if (name.empty())
        return false;
    const char letter = name.back();
    return letter >= 'a' && letter <= 'd';
}
