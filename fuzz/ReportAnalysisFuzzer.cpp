// The report analysis over arbitrary report lines: ordering, both spread
// scans, removal of repeated results and the alignment check, on their own
// and through the window's commands. Whatever the lines hold, nothing may
// crash or read out of bounds, the only failure is the plain conversion
// error, and each step keeps its promise about the lines it leaves.
#include "analysis/AlignmentCheck.h"
#include "analysis/NumberText.h"
#include "analysis/RepeatedResults.h"
#include "analysis/ReportLineFields.h"
#include "analysis/ReportOrdering.h"
#include "analysis/SpreadAnalysis.h"
#include "app/MainUnit.h"
#include "platform/Exceptions.h"
#include "platform/TStrings.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

[[noreturn]] void Broken(const char* promise)
{
    std::fprintf(stderr, "report analysis broke its promise: %s\n", promise);
    std::abort();
}

void Require(bool holds, const char* promise)
{
    if (!holds)
        Broken(promise);
}

std::vector<std::string> SplitLines(const uint8_t* data, size_t size)
{
    std::vector<std::string> lines(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == '\n')
            lines.emplace_back();
        else
            lines.back() += static_cast<char>(data[i]);
    }
    return lines;
}

TStringList ListOf(const std::vector<std::string>& lines)
{
    TStringList list;
    for (const std::string& line : lines)
        list.Add(line);
    return list;
}

// Checks what a scan tells its sink: one start, then figures that only grow.
class CheckingSink : public SpreadFigureSink {
public:
    explicit CheckingSink(bool strictlyWider) : StrictlyWider(strictlyWider) {}

    void Cleared() override
    {
        Require(!WasCleared, "a scan starts over once");
        WasCleared = true;
    }

    void Improved(const SpreadFigure& widest) override
    {
        Require(WasCleared, "a scan starts over before its first figure");
        Require(!std::isnan(widest.Spread), "a figure is a number");
        Require(StrictlyWider ? widest.Spread > Widest : widest.Spread >= Widest, "figures only grow");
        Require(widest.Bench1Text.size() <= 5 && widest.Bench2Text.size() <= 5, "Bench texts have five characters");
        Require(!widest.Name1.empty() && !widest.Name2.empty(), "only named lines pair");
        Require(!widest.PercentText.empty(), "a figure has its percent text");
        Widest = widest.Spread;
    }

private:
    bool StrictlyWider;
    bool WasCleared = false;
    double Widest = 0;
};

void CheckOrdering(const std::vector<std::string>& lines)
{
    TStringList list = ListOf(lines);
    try {
        SortLinesByScore(list);
    } catch (const EConvertError& error) {
        // The message names the score field that is no number; a message
        // shows only up to a zero byte, so compare what can be shown.
        const std::string shown = error.what();
        Require(std::any_of(lines.begin(), lines.end(),
                            [&](const std::string& line) {
                                const std::string message =
                                    "'" + ScoreField(line) + "' is not a valid floating point value";
                                return !TryStrToFloat(ScoreField(line)) && shown == message.c_str();
                            }),
                "an ordering failure is the plain conversion error about a score field");
        // The exchanges made until then stay, and nothing is lost.
        std::vector<std::string> before = lines, after = list.Items();
        std::sort(before.begin(), before.end());
        std::sort(after.begin(), after.end());
        Require(before == after, "a failed ordering keeps every line");
        return;
    }
    std::vector<std::string> before = lines, after = list.Items();
    for (int i = 0; i + 1 < list.Count(); ++i)
        Require(StrToFloat(ScoreField(list.Get(i))) <= StrToFloat(ScoreField(list.Get(i + 1))),
                "ordered lines ascend by score");
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    Require(before == after, "ordering only moves lines");
}

void CheckRemoval(const std::vector<std::string>& lines)
{
    TStringList list = ListOf(lines);
    RemoveRepeatedNames(list);
    // What remains is the input without the later lines of each name.
    std::vector<std::string> expected;
    std::set<std::string> seen;
    for (const std::string& line : lines) {
        const std::string name = LineName(line);
        if (name.empty() || seen.insert(name).second)
            expected.push_back(line);
    }
    Require(list.Items() == expected, "only the later lines of a name go");
}

// The same lines in the report pane, through the commands that read them.
void CheckWindowCommands(const std::vector<std::string>& lines)
{
    TMainForm form;
    for (const std::string& line : lines)
        form.ReportRichEdit.Lines.Add(line);
    try {
        form.SortReportByScore();
    } catch (const EConvertError&) {
    }
    form.UpdateRunToRunSpread();
    form.UpdateAlignmentSpread();
    form.CleanResultsButton.Click();
    const int cleaned = form.ReportRichEdit.Lines.Count();
    form.AlignCheckButton.Click();
    Require(form.ReportRichEdit.Lines.Count() == cleaned + 12, "Align Check adds its twelve lines");
    Require(form.AlignCheckEdit.Color() == clGreen || form.AlignCheckEdit.Color() == clRed,
            "Align Check ends green or red");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<std::string> lines = SplitLines(data, size);

    CheckOrdering(lines);
    CheckRemoval(lines);

    const TStringList list = ListOf(lines);
    CheckingSink runToRun(false);
    ScanRunToRunSpread(list, runToRun);
    CheckingSink alignment(true);
    ScanAlignmentSpread(list, alignment);

    if (const std::optional<std::string> stem = FindSharedAlignmentStem(list))
        Require(std::any_of(lines.begin(), lines.end(),
                            [&](const std::string& line) { return line.find(*stem) == 0; }),
                "a shared stem is the start of a report line");

    CheckWindowCommands(lines);
    return 0;
}
