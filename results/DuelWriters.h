#pragma once

#include "platform/TStrings.h"
#include "results/DuelRecord.h"
#include "results/ResultsContext.h"

// A duel's exports. JSON: the machine context, the duel's settings, every
// standing and every round (the dropped ones marked), times in nanoseconds.
// CSV: one row per candidate and sub-benchmark, the total as a fourth.
TStringList DuelJsonLines(const DuelRecord& record, const ResultsContext& context);
TStringList DuelCsvLines(const DuelRecord& record);
