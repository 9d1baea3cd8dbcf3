// The duel picture button: the selected candidate against the ones the
// user picks, in a dialog that follows the rounds. Nothing of it reaches
// the report or the results files.
#include "app/MainUnit.h"

#include "app/MainUnitJobs.h"
#include "candidates/CandidateTable.h"
#include "charts/DuelChart.h"
#include "platform/Exceptions.h"
#include "results/DuelRecord.h"
#include "runner/DuelCandidates.h"
#include "runner/DuelRunner.h"
#include "ui/View.h"

#include <atomic>
#include <mutex>
#include <thread>

namespace {

// A duel on a thread of its own; the dialog asks how far it has come.
class RunningDuel : public DuelDialogSession {
public:
    RunningDuel(std::vector<std::size_t> rows, double seconds, uint32_t workers)
    {
        // Started in the body, once every member is constructed, because Run uses Guard, Shown,
        // Found and Cancelling. The rows are moved into the lambda, so the thread owns its list.
        Thread = std::thread([this, rows = std::move(rows), seconds, workers] { Run(rows, seconds, workers); });
    }
    ~RunningDuel() override
    {
        // The flag goes up before the join, which waits until Run returns. The join is needed
        // because Run uses this object's members, and destroying a joinable std::thread ends the
        // program.
        Cancel();
        Thread.join();
    }

    DuelDialogProgress Progress() const override
    {
        const std::lock_guard lock(Guard);
        return Shown;
    }
    // Only raises the flag and returns at once; the end of the duel shows later in Progress.
    void Cancel() override { Cancelling = true; }
    DuelDialogResult Result() const override
    {
        // Holds nothing of the duel until Progress reports Finished with an empty Error.
        const std::lock_guard lock(Guard);
        return Found;
    }

private:
    void Run(const std::vector<std::size_t>& rows, double seconds, uint32_t workers)
    {
        try {
            // Checked on the duel's own thread, so an Exception from here reaches the dialog as
            // Shown.Error, as one from RunDuel does.
            ValidateDuelCandidates(rows, workers);
            DuelRequest request;
            request.Rows = rows;
            request.TimeBudgetSeconds = seconds;
            const DuelRecord record = RunDuel(
                request,
                [this](const DuelProgress& progress) {
                    const std::lock_guard lock(Guard);
                    Shown = {progress.Fraction, progress.Rounds, progress.Dropped, progress.WidestHalfWidthPercent,
                             false, ""};
                },
                &Cancelling);
            // Made before the lock is taken, so the dialog's calls to Progress are not held up
            // meanwhile.
            DuelDialogResult result{DuelTableRows(record), ChartOfDuel(record), {DuelSummaryLine(record)}};
            for (const DuelStanding& standing : record.Standings)
                result.Lines.push_back(DuelVerdictLine(record, standing));
            const std::lock_guard lock(Guard);
            // Found and Finished change under one lock, so a caller that sees Finished without an
            // error gets the whole result.
            Found = std::move(result);
            Shown = {1.0, record.Rounds.size(), record.DroppedRounds(), WidestHalfWidthPercent(record), true, ""};
        } catch (const Exception& error) {
            const std::lock_guard lock(Guard);
            // The fraction and the round counts keep their last values, and Found stays empty.
            Shown.Finished = true;
            Shown.Error = error.Message();
        }
    }

    // Guards Shown and Found, and is mutable because the const readers lock it too.
    mutable std::mutex Guard;
    DuelDialogProgress Shown;
    DuelDialogResult Found;
    std::atomic<bool> Cancelling{false};
    std::thread Thread;
};

}  // namespace

void TMainForm::DuelSpeedButtonClick(TObject*)
{
    View* view = AttachedView();
    if (!view)
        throw Exception(ChartsMissingMessage);
    const std::vector<CandidateRow>& table = CandidateTable();
    const int index = FunctionSelectionRadioGroup.ItemIndex();
    if (index < 0 || static_cast<std::size_t>(index) >= table.size())
        throw Exception("Invalid Function Number");
    const std::size_t baseline = static_cast<std::size_t>(index);

    DuelDialogSetup setup;
    setup.Baseline = table[baseline].DisplayName;
    for (std::size_t row = 0; row < table.size(); ++row)
        if (row != baseline)
            setup.Others.push_back(table[row].DisplayName);
    setup.Start = [baseline, workers = ValidationWorkers](const std::vector<std::string>& picked, double seconds) {
        // The baseline leads and the picks follow in their order: baseline 2 with picks found at
        // rows 0 and 5 gives {2, 0, 5}. A name shared by two rows adds both; an unknown name adds
        // none.
        std::vector<std::size_t> rows = {baseline};
        for (const std::string& name : picked)
            for (std::size_t row = 0; row < CandidateTable().size(); ++row)
                if (row != baseline && CandidateTable()[row].DisplayName == name)
                    rows.push_back(row);
        return std::unique_ptr<DuelDialogSession>(std::make_unique<RunningDuel>(std::move(rows), seconds, workers));
    };
    view->ShowDuelDialog(setup);
}
