// "Validate All" on several workers: the lines, colours, captions at each
// repaint and draws of the same batch on one worker.
#include "candidates/CandidateTable.h"
#include "candidates/RandomSource.h"
#include "platform/GuardedPages.h"
#include "platform/WorkerPool.h"
#include "tests/batch/BatchFixture.h"
#include "tests/validation/TestCandidates.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// What the window showed at one repaint.
struct Shown {
    // The fields are compared as a whole, so two runs match only if every repaint showed the same
    // captions, colour and line count in the same order.
    std::string AllCaption;
    std::string Caption;
    TColor Color;
    // The number of report lines at that moment, which ties each repaint to how far the report had
    // grown.
    int Lines;
    bool operator==(const Shown&) const = default;
};

class WatchingView : public RecordingView {
public:
    std::vector<Shown> Seen;
    void Repaint(TForm& form) override
    {
        // The cast is unchecked and relies on this view being bound to a TMainForm only, as
        // RunBatch does.
        auto& window = static_cast<TMainForm&>(form);
        Seen.push_back({window.ValidateAllButton.Caption(), window.ValidateButton.Caption(),
                        window.ValidationEdit.Color(), window.ReportRichEdit.Lines.Count()});
    }
};

// Everything by which two runs are compared: the report, the repaints, the random state left
// behind and the saved file.
struct BatchRun {
    std::vector<std::string> Lines;
    std::vector<Shown> Seen;
    uint32_t StateAfter;
    std::vector<std::string> FileReport;
};

class ValidateAllSideBySide : public BatchFixture {
protected:
    // Runs one batch in a window of its own, so that captions, colours and report lines of an
    // earlier run cannot leak into the next.
    BatchRun RunBatch(uint32_t workers)
    {
        TMainForm window;
        WatchingView watching;
        watching.Bind(window);
        window.FormCreate(&window);
        window.ValidationWorkers = workers;
        // Removes the file of an earlier run, so the lines read below come from this batch. A file
        // that does not exist is no error here.
        std::filesystem::remove(window.ValidationFileName);
        // Seeded after FormCreate and right before the click, so each run starts its draws from
        // the same state whatever start-up did.
        SetRandomState(0x5EED);
        window.ValidateAllButton.Click();
        BatchRun run;
        for (int i = 0; i < window.ReportRichEdit.Lines.Count(); ++i)
            run.Lines.push_back(window.ReportRichEdit.Lines.Get(i));
        run.Seen = watching.Seen;
        // An equal end state shows that the batch consumed the same draws, even where workers had
        // to repeat a run after a failure.
        run.StateAfter = RandomState();
        const std::vector<std::string> file = FileLines(window.ValidationFileName);
        // The first two lines are left out of the comparison. The file must hold at least those
        // two for the range to be valid.
        run.FileReport.assign(file.begin() + 2, file.end());
        EXPECT_TRUE(watching.Errors.empty());
        return run;
    }
};

// Passing, failing early, failing late after some draws, faulting late:
// every run after a failure starts from other strings than assumed.
TEST_F(ValidateAllSideBySide, GivesTheLinesRepaintsAndDrawsOfOneWorker)
{
    GuardedPages pages(4096);
    // The address lies in pages owned by this test, so they must stay alive until both batches
    // have finished.
    FaultAddress = pages.Inaccessible();
    WrongCall = {10, AnyByte, AnyByte, 2001, true};
    const TStrLCompFunction rows[] = {StatelessCandidate, WrongForOneKindOfCall, StatelessCandidate,
                                      IgnoresMaxLen,      FaultsInOneKindOfCall, ComparesSignedBytes,
                                      StatelessCandidate, StatelessCandidate};
    // The entries stay in place until the test ends, so both batches see the same table. Row 0
    // goes to entry 4 and row 7 to entry 11.
    std::vector<std::unique_ptr<ScopedCandidateEntry>> entries;
    for (int row = 0; row < 8; ++row)
        entries.push_back(std::make_unique<ScopedCandidateEntry>(4 + row, rows[row]));

    const BatchRun sequential = RunBatch(1);
    ASSERT_EQ(sequential.Lines.size(), 8u);
    // The file must repeat the report line by line and end with one empty line, which the lambda
    // appends to the expected value.
    EXPECT_EQ(sequential.FileReport, [&] {
        std::vector<std::string> report = sequential.Lines;
        report.push_back("");
        return report;
    }());
    // The verdict is the last tab-separated field. Checking it first makes sure that the reference
    // run contains both passes and failures at the intended rows; otherwise equal runs would prove
    // little.
    const std::string verdicts[] = {"Passed", "Failed", "Passed", "Failed", "Failed", "Failed", "Passed", "Passed"};
    for (std::size_t row = 0; row < 8; ++row)
        EXPECT_TRUE(sequential.Lines[row].ends_with("\t" + verdicts[row])) << sequential.Lines[row];

    for (uint32_t workers : {UsableWorkerCount()}) {
        SCOPED_TRACE(workers);
        const BatchRun parallel = RunBatch(workers);
        EXPECT_EQ(parallel.Lines, sequential.Lines);
        EXPECT_EQ(parallel.Seen, sequential.Seen);
        EXPECT_EQ(parallel.StateAfter, sequential.StateAfter);
        EXPECT_EQ(parallel.FileReport, sequential.FileReport);
    }
}

}  // namespace
