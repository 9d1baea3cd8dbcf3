#pragma once

#include "results/DuelRecord.h"

#include <string>

// A duel's measurements as bytes, for a duel that runs in a child process:
// the slices' sizes and weights, the processors, the time, how it ended and
// every round. The standings are not carried; the receiver estimates them.
std::string DuelRecordBytes(const DuelRecord& record);

// Fills the measurements of `record` (whose method and candidates the
// receiver knows) from the bytes and estimates its standings. Throws
// Exception when the bytes are not a whole record of this many candidates.
void ReadDuelRecordBytes(const std::string& bytes, DuelRecord& record);
