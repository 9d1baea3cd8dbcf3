/*
 * Parses a Callgrind profile strictly and answers how often an event was counted. Each line is
 * sorted into cost line, position or header; cost lines add to running sums, which the totals line
 * must match and the summary must not fall below. Order matters: events come before costs, summary
 * and totals, and no content may follow the totals. Damage of any of these kinds throws
 * EProfileError, with the line number where one applies.
 */
#include "counts/CallgrindProfile.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

// Serves one profile only: sums, flags and the line number build up during Read and are not reset
// for another text.
class ProfileReader {
public:
    explicit ProfileReader(const std::string& name) : Name(name) {}

    [[noreturn]] void Fail(const std::string& what) const
    {
        throw EProfileError("The profile " + Name + " is damaged: " + what + LineText());
    }

    void Read(std::string_view text)
    {
        std::size_t begin = 0;
        while (begin < text.size()) {
            std::size_t end = text.find('\n', begin);
            if (end == std::string_view::npos)
                end = text.size();
            ++LineNumber;
            Take(text.substr(begin, end - begin));
            begin = end + 1;
        }
        // Zero makes LineText return nothing, because the checks below concern the whole profile
        // and not its last line.
        LineNumber = 0;
        if (Profile.Events.empty())
            Fail("it names no events");
        if (!TotalsSeen)
            Fail("it has no totals line, so it ends early");
        if (AwaitingCallCost)
            Fail("a call has no cost line");
        // Without a summary line the sums stand in for it, and the comparison below then holds
        // trivially.
        if (Profile.Summary.empty())
            Profile.Summary = Sums;
        // A summary above the sums is accepted, one below is not. Both lists have one entry per
        // event, so a single index fits both.
        for (std::size_t i = 0; i < Sums.size(); ++i)
            if (Sums[i] > Profile.Summary[i])
                Fail("its cost lines add up to more than its summary");
    }

    CallgrindProfile Profile;

private:
    std::string LineText() const
    {
        return LineNumber == 0 ? std::string() : " (line " + std::to_string(LineNumber) + ")";
    }

    static bool StartsWith(std::string_view line, std::string_view prefix)
    {
        return line.substr(0, prefix.size()) == prefix;
    }

    static std::string_view Trimmed(std::string_view text)
    {
        const std::size_t first = text.find_first_not_of(" \t");
        if (first == std::string_view::npos)
            return {};
        return text.substr(first, text.find_last_not_of(" \t") - first + 1);
    }

    // The words are views into `text` and are never empty, which lets CostLine read a word's first
    // character unchecked.
    static std::vector<std::string_view> Words(std::string_view text)
    {
        std::vector<std::string_view> words;
        std::size_t i = 0;
        while (i < text.size()) {
            while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
                ++i;
            const std::size_t start = i;
            while (i < text.size() && text[i] != ' ' && text[i] != '\t')
                ++i;
            if (i > start)
                words.push_back(text.substr(start, i - start));
        }
        return words;
    }

    uint64_t Number(std::string_view word) const
    {
        const bool hex = StartsWith(word, "0x");
        const std::string_view digits = hex ? word.substr(2) : word;
        // Twenty digits are enough for the largest 64-bit value in decimal. The limit applies to
        // hex digits too, leading zeros included.
        if (digits.empty() || digits.size() > 20)
            Fail("\"" + std::string(word) + "\" is no number");
        uint64_t value = 0;
        for (char c : digits) {
            const int digit = std::isdigit(static_cast<unsigned char>(c))   ? c - '0'
                              : hex && std::isxdigit(static_cast<unsigned char>(c)) ? std::tolower(c) - 'a' + 10
                                                                                  : -1;
            const uint64_t base = hex ? 16 : 10;
            // Tests for overflow before multiplying. In decimal, 1844674407370955161 may still
            // take the digit 5, which gives the maximum 18446744073709551615, but 6 is refused.
            // The negative digit is tested first, as it would turn into a huge unsigned value in
            // the subtraction.
            if (digit < 0 || value > (UINT64_MAX - digit) / base)
                Fail("\"" + std::string(word) + "\" is no number");
            value = value * base + digit;
        }
        return value;
    }

    std::vector<uint64_t> Costs(std::string_view text) const
    {
        const std::vector<std::string_view> words = Words(text);
        if (words.size() > Profile.Events.size())
            Fail("a line has more costs than there are events");
        // Costs left off at the end of a line count as zero: "7" with three events gives 7, 0, 0.
        std::vector<uint64_t> costs(Profile.Events.size(), 0);
        for (std::size_t i = 0; i < words.size(); ++i)
            costs[i] = Number(words[i]);
        return costs;
    }

    void CostLine(std::string_view line)
    {
        const std::vector<std::string_view> words = Words(line);
        if (Profile.Events.empty())
            Fail("a cost line comes before the events line");
        if (words.size() < Positions)
            Fail("a cost line lacks its position");
        // Positions are checked for their form only. Relative ones such as "+3" are never
        // resolved, since the counts do not depend on where a cost arose.
        for (std::size_t i = 0; i < Positions; ++i) {
            const std::string_view position = words[i];
            if (position != "*")
                Number(position[0] == '+' || position[0] == '-' ? position.substr(1) : position);
        }
        std::vector<std::string_view> costWords(words.begin() + Positions, words.end());
        if (costWords.size() > Profile.Events.size())
            Fail("a line has more costs than there are events");
        // The line after a call gives the call's inclusive cost, which the
        // called function's own lines already count.
        if (AwaitingCallCost) {
            // Adding this line to the sums would count the callee twice and break the match with
            // the totals. The flag covers this one line; the next cost line counts again.
            AwaitingCallCost = false;
            return;
        }
        for (std::size_t i = 0; i < costWords.size(); ++i)
            Sums[i] += Number(costWords[i]);
    }

    void Header(std::string_view key, std::string_view value)
    {
        if (key == "events") {
            if (!Profile.Events.empty())
                Fail("it names its events twice");
            for (std::string_view word : Words(value))
                Profile.Events.emplace_back(word);
            if (Profile.Events.empty())
                Fail("its events line is empty");
            // Sizes the sums to the events, which CostLine relies on when it indexes them. A
            // second events line would wipe what was added, hence the refusal above.
            Sums.assign(Profile.Events.size(), 0);
        } else if (key == "positions") {
            // Sets how many leading words of the cost lines that follow are positions. With 2,
            // "0x10 5 7" has the single cost 7; with the default of 1 it would have two costs.
            Positions = Words(value).size();
            if (Positions == 0)
                Fail("its positions line is empty");
        } else if (key == "summary") {
            if (Profile.Events.empty())
                Fail("its summary comes before its events");
            Profile.Summary = Costs(value);
        } else if (key == "totals") {
            if (Profile.Events.empty())
                Fail("its totals come before its events");
            // Compares with the sums gathered so far, so totals ahead of a cost line would not
            // cover it. Take refuses further content once TotalsSeen is set.
            if (Costs(value) != Sums)
                Fail("its totals are not the sum of its cost lines");
            TotalsSeen = true;
        } else if (key == "desc") {
            const std::string_view described = Trimmed(value);
            constexpr std::string_view trigger = "Trigger:";
            if (StartsWith(described, trigger))
                Profile.Trigger = std::string(Trimmed(described.substr(trigger.size())));
            else if (described.find("cache:") != std::string_view::npos)
                Profile.Caches.emplace_back(described);
        }
        // Other header lines (version, creator, pid, cmd, part, event) say
        // nothing about the counts.
    }

    void Take(std::string_view line)
    {
        // Lines were split at the newline alone, so a file with Windows line ends leaves a
        // carriage return here.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line[0] == '#')
            return;
        if (TotalsSeen)
            Fail("it goes on after its totals");
        if (std::isdigit(static_cast<unsigned char>(line[0])) || line[0] == '+' || line[0] == '-' || line[0] == '*') {
            CostLine(line);
            return;
        }
        // Only blank lines and comments, skipped above, may stand between a call and its cost
        // line.
        if (AwaitingCallCost)
            Fail("a call has no cost line");
        const std::size_t equals = line.find('=');
        const std::size_t colon = line.find(':');
        // Whichever sign comes first decides. "fn=a::b" is a position despite its colons, while
        // "desc: x=1" is a header despite its equals sign.
        if (equals != std::string_view::npos && (colon == std::string_view::npos || equals < colon)) {
            if (line.substr(0, equals) == "calls")
                AwaitingCallCost = true;
            return;  // a position, a call or a jump: they place costs, they add none
        }
        if (colon == std::string_view::npos || colon == 0)
            Fail("a line is neither a header, a position nor a cost line");
        Header(line.substr(0, colon), line.substr(colon + 1));
    }

    std::string Name;
    std::size_t LineNumber = 0;
    std::size_t Positions = 1;
    std::vector<uint64_t> Sums;
    bool TotalsSeen = false;
    bool AwaitingCallCost = false;
};

}  // namespace

uint64_t CallgrindProfile::Count(std::string_view event) const
{
    const auto found = std::find(Events.begin(), Events.end(), event);
    if (found == Events.end())
        throw EProfileError("The profile does not count " + std::string(event) +
                            "; it needs Callgrind's cache and branch simulation");
    const std::size_t index = static_cast<std::size_t>(found - Events.begin());
    // A profile from the parser has a summary entry for each event; the zero covers one whose
    // summary is shorter.
    return index < Summary.size() ? Summary[index] : 0;
}

CallgrindProfile ParseCallgrindProfile(std::string_view text, const std::string& name)
{
    ProfileReader reader(name);
    reader.Read(text);
    return reader.Profile;
}

CallgrindProfile ReadCallgrindProfile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw EProfileError("The profile " + path + " cannot be read: it is missing");
    std::ostringstream content;
    // An empty file yields an empty text here, which the parser then rejects for naming no events.
    content << file.rdbuf();
    if (file.bad())
        throw EProfileError("The profile " + path + " cannot be read");
    return ParseCallgrindProfile(content.str(), path);
}
