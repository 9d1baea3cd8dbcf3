/*
 * Runs the form's benchmark buttons with made-up run states and checks what the user is told about
 * disturbed timings. A state reader handed to ScopedBenchmarkSettings stands in for the system:
 * one reports two more involuntary switches at each reading, the other none. The same disturbance
 * must then show up as warnings in the view, as hints on the report's lines and as hints on the
 * buttons. The settings hold only while their object lives, so each must exist before the click it
 * is meant for.
 */
#include "BatchFixture.h"

#include "benchmark/BenchmarkSettings.h"
#include "candidates/CandidateTable.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The twelve built-in copies; these tests load nothing.
const int CandidateCount = static_cast<int>(CandidateTable().size());

// Every run is switched out twice and stays on processor 1.
void SwitchedOutRuns(RunState& state, const RunState* before)
{
    // The count is a running total, so a run's share is the difference between two readings. The
    // first reading has no predecessor and starts at 0; the next ones give 2, 4 and 6, which is 2
    // for each step.
    state.InvoluntarySwitches = before ? before->InvoluntarySwitches + 2 : 0;
    state.Processor = 1;
}

// Neither the count nor the processor changes between readings, so no run has a difference to
// report.
void QuietRuns(RunState& state, const RunState*)
{
    state.InvoluntarySwitches = 0;
    state.Processor = 1;
}

// The warnings that name a candidate's disturbed timing.
std::vector<std::string> TimingWarnings(const std::vector<std::string>& warnings)
{
    // The view also collects warnings about the machine itself, whose number depends on where the
    // tests run, so the timing ones are picked out by their wording.
    std::vector<std::string> timing;
    std::copy_if(warnings.begin(), warnings.end(), std::back_inserter(timing),
                 [](const std::string& warning) { return warning.find("timed while disturbed") != std::string::npos; });
    return timing;
}

using DisturbanceWarnings = BatchFixture;

TEST_F(DisturbanceWarnings, BenchmarkAllNamesEachDisturbedCandidateOnceAndLeavesTheReportAlone)
{
    const ScopedBenchmarkSettings disturbed({.FixedTableRepetitions = 1, .RandomTableRepetitions = 1,
                                             .ReadState = SwitchedOutRuns});
    form.BenchmarkAllButton.Click();

    const std::vector<std::string> timing = TimingWarnings(view.Warnings);
    // One warning per candidate, in the order of the candidate table. Each one gathers all three
    // benchmarks, so a candidate is not named three times.
    ASSERT_EQ(timing.size(), static_cast<std::size_t>(CandidateCount));
    for (int index = 0; index < CandidateCount; ++index)
        EXPECT_EQ(timing[static_cast<std::size_t>(index)],
                  std::string(CandidateTable()[static_cast<std::size_t>(index)].DisplayName) +
                      " was timed while disturbed: "
                      "Benchmark1: 5 of 5 runs disturbed, the kept one by 2 involuntary context switches; "
                      "Benchmark2: 5 of 5 runs disturbed, the kept one by 2 involuntary context switches; "
                      "Benchmark3: 5 of 5 runs disturbed, the kept one by 2 involuntary context switches");
    // The machine's own warnings come first, before any timing.
    EXPECT_EQ(view.Warnings.size() - timing.size(),
              static_cast<std::size_t>(std::find(view.Warnings.begin(), view.Warnings.end(), timing.front()) -
                                       view.Warnings.begin()));
    // The report's lines keep their six fields; the window marks each with
    // what disturbed it, after the sorting too.
    ASSERT_EQ(ReportLines().size(), static_cast<std::size_t>(CandidateCount));
    // The report may be sorted differently from the table, so each line finds its warning by the
    // name before its first tab and not by its index. Five tabs separate the six fields.
    for (int index = 0; index < CandidateCount; ++index) {
        const std::string line = form.ReportRichEdit.Lines.Get(index);
        EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 5) << line;
        const std::string name = line.substr(0, line.find('\t'));
        // The words after the name belong to the search: they keep a name that is the beginning of
        // a longer one from matching the longer one's warning.
        const auto warning = std::find_if(timing.begin(), timing.end(), [&name](const std::string& w) {
            return w.rfind(name + " was timed", 0) == 0;
        });
        ASSERT_NE(warning, timing.end());
        // The hint repeats the warning from behind its first colon. "X was timed while disturbed:
        // Benchmark1: 5 of 5 runs" becomes "Timed while disturbed: Benchmark1: 5 of 5 runs".
        EXPECT_EQ(form.ReportRichEdit.Lines.Hint(index),
                  "Timed while disturbed: " + warning->substr(warning->find(": ") + 2));
    }
}

TEST_F(DisturbanceWarnings, QuietRunsWarnOfNothing)
{
    const ScopedBenchmarkSettings quiet({.FixedTableRepetitions = 1, .RandomTableRepetitions = 1,
                                         .ReadState = QuietRuns});
    form.BenchmarkAllButton.Click();
    EXPECT_TRUE(TimingWarnings(view.Warnings).empty());
    // No disturbance is the empty text, and the hints below are empty in the same way, with no
    // heading left standing alone.
    EXPECT_EQ(form.BenchmarkDisturbanceSince(0), "");
    for (int index = 0; index < form.ReportRichEdit.Lines.Count(); ++index)
        EXPECT_EQ(form.ReportRichEdit.Lines.Hint(index), "");
}

TEST_F(DisturbanceWarnings, SpreadTestNamesItsDisturbedRunsAndCountsThem)
{
    {
        // The inner block ends these settings before the quiet ones further down are put in place.
        const ScopedBenchmarkSettings disturbed({.FixedTableRepetitions = 1, .RandomTableRepetitions = 1,
                                                 .ReadState = SwitchedOutRuns});
        form.SpreadTestButton.Click();
    }
    // Twenty runs give one warning each and the closing count makes 21. Run numbers start at 1, so
    // index 2 holds run 3.
    ASSERT_EQ(view.Warnings.size(), 21u);
    EXPECT_EQ(view.Warnings[2].rfind("Spread Test run 3 of 20: StrLCompRTL_a was timed while disturbed: Benchmark1: ",
                                     0),
              0u)
        << view.Warnings[2];
    EXPECT_EQ(view.Warnings.back(), "Spread Test: 20 of 20 runs disturbed");
    EXPECT_EQ(form.SpreadTestButton.Hint(), "Last Spread Test: 20 of 20 runs disturbed");

    // Emptied so that the next check sees the second test's warnings alone.
    view.Warnings.clear();
    const ScopedBenchmarkSettings quiet({.FixedTableRepetitions = 1, .RandomTableRepetitions = 1,
                                         .ReadState = QuietRuns});
    form.SpreadTestButton.Click();
    EXPECT_TRUE(view.Warnings.empty());
    // A quiet test gives no warning, not even a count of zero, yet the hint must still be
    // rewritten or it would go on showing the earlier 20 of 20.
    EXPECT_EQ(form.SpreadTestButton.Hint(), "Last Spread Test: 0 of 20 runs disturbed");
}

TEST_F(DisturbanceWarnings, BenchTestCountsAllItsBenchmarks)
{
    const ScopedBenchmarkSettings disturbed({.FixedTableRepetitions = 1, .RandomTableRepetitions = 1,
                                             .ReadState = SwitchedOutRuns});
    form.BenchTestButton.Click();
    // With twelve candidates this is 5 * 13 = 65, so the closing line reads "65 of 65 runs
    // disturbed".
    const std::string benchmarks = std::to_string(5 * (CandidateCount + 1));
    EXPECT_EQ(view.Warnings.back(),
              std::string("Bench Test: ").append(benchmarks).append(" of ").append(benchmarks).append(" runs disturbed"));
    // The button's hint is the closing warning with "Last " before it, so the two texts must
    // change together. The caption must read as plain "Bench Test" once the run is over.
    EXPECT_EQ(form.BenchTestButton.Hint(), "Last " + view.Warnings.back());
    EXPECT_EQ(form.BenchTestButton.Caption(), "Bench Test");
}

}  // namespace
