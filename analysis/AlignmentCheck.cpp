/*
 * Gathers lines that share a stem and compares the characters after their first tabs. Each line
 * with a tab fills the first slot with its own digit, later lines of its stem fill the rest, and
 * the slots are then compared in pairs. A hit does not end the scan, so a later group overwrites
 * an earlier result.
 */
#include "analysis/AlignmentCheck.h"

#include "analysis/ReportLineFields.h"

#include <array>

namespace {

constexpr int DigitSlotCount = 4;

// The stem as the check forms it: a line with an underscore anywhere loses
// the last two characters of its name, any other line keeps the whole name.
std::string CheckStem(const std::string& line)
{
    const std::string name = LineName(line);
    return line.find('_') == std::string::npos ? name : ImplementationStem(name);
}

std::string LineDigit(const std::string& line)
{
    // The tab's 1-based position is also the 0-based index of the character after it: in "ab\t4"
    // it is 3, where the 4 stands. A tab at the very end gives an empty string. The line must hold
    // a tab, so callers test HasTab first.
    const int tab = CharPos('\t', line);
    return line.substr(static_cast<std::string::size_type>(tab), 1);
}

bool HasTab(const std::string& line)
{
    return CharPos('\t', line) != 0;
}

}  // namespace

std::optional<std::string> FindSharedAlignmentStem(const TStrings& lines)
{
    std::optional<std::string> shared;
    for (int i = 0; i < lines.Count(); ++i) {
        const std::string line = lines.Get(i);
        if (!HasTab(line))
            continue;
        const std::string stem = CheckStem(line);
        std::array<std::string, DigitSlotCount> slots;
        slots[0] = LineDigit(line);
        int filled = 1;
        for (int j = i + 1; j < lines.Count() && filled < DigitSlotCount; ++j) {
            const std::string other = lines.Get(j);
            if (HasTab(other) && CheckStem(other) == stem)
                slots[static_cast<std::size_t>(filled++)] = LineDigit(other);
        }
        // Digits 0, 8, 4, 8 match at slots 1 and 3. Unfilled slots are empty and must not match
        // each other.
        for (std::size_t low = 0; low < slots.size(); ++low)
            for (std::size_t high = low + 1; high < slots.size(); ++high)
                if (!slots[low].empty() && slots[low] == slots[high])
                    shared = stem;
    }
    return shared;
}
