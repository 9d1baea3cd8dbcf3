#pragma once

#include "charts/ChartModel.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// What the duel dialog shows and starts, as plain values: the view draws
// the dialog, the form's handler says what a duel is.

// How far a started duel has come; once Finished, its result or its error.
struct DuelDialogProgress {
    double Fraction = 0;  // 0 to 1
    std::size_t Rounds = 0;
    std::size_t Dropped = 0;
    double WidestHalfWidthPercent = 0;  // 0 until known
    bool Finished = false;
    std::string Error;  // why the duel could not run; empty when it ran
};

// The result: one row per candidate and sub-benchmark (the total last),
// each row's cells in the order of DuelTableColumns; the forest plot; and
// the summary and verdict lines.
struct DuelDialogResult {
    std::vector<std::vector<std::string>> Rows;
    ChartModel Forest;
    std::vector<std::string> Lines;
};

inline const std::vector<std::string> DuelTableColumns = {"Candidate", "Part", "Speed ratio", "95 % interval",
                                                          "Verdict"};

// One duel running on threads of its own while the dialog stays live.
class DuelDialogSession {
public:
    virtual ~DuelDialogSession() = default;
    virtual DuelDialogProgress Progress() const = 0;
    // Ends the duel after the round in flight; the result then holds the
    // rounds it has, or, where the duel could not be stopped, the error
    // says why there is none.
    virtual void Cancel() = 0;
    // Only once Progress().Finished without an error.
    virtual DuelDialogResult Result() const = 0;
};

struct DuelDialogSetup {
    std::string Baseline;             // the selected candidate
    std::vector<std::string> Others;  // the ones the user may pick
    // Starts the duel of the baseline against the picked ones, in the
    // list's order, for at most that many seconds.
    std::function<std::unique_ptr<DuelDialogSession>(const std::vector<std::string>& picked, double seconds)> Start;
};
