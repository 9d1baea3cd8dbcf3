#pragma once

#include "results/DuelRecord.h"
#include "results/ResultsContext.h"

#include <ostream>
#include <string>

// A duel's exports. JSON: the machine context, the duel's settings, every
// standing and every round (the dropped ones marked), times in nanoseconds.
// CSV: one row per candidate and sub-benchmark, the total as a fourth.
// Both end their lines in CR LF, as duel files always have.
void WriteDuelJson(std::ostream& sink, const DuelRecord& record, const ResultsContext& context);
void WriteDuelCsv(std::ostream& sink, const DuelRecord& record);

// What the writer writes, as one text.
std::string DuelJsonText(const DuelRecord& record, const ResultsContext& context);
std::string DuelCsvText(const DuelRecord& record);
