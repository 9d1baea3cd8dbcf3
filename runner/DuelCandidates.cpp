/*
 * Prepares the rows of a duel: first names and patterns become distinct row indexes, then the
 * loaded rows among them are validated. The indexes point into the candidate table, and their
 * order is the order of the duel.
 */
#include "runner/DuelCandidates.h"

#include "candidates/CandidateTable.h"
#include "candidates/RandomSource.h"
#include "platform/Exceptions.h"
#include "platform/ShellPattern.h"
#include "validation/IsolatedValidation.h"

#include <algorithm>

std::vector<std::size_t> ResolveDuelCandidates(const std::vector<std::string>& namesOrPatterns)
{
    const std::vector<CandidateRow>& table = CandidateTable();
    std::vector<std::size_t> rows;
    for (const std::string& pattern : namesOrPatterns) {
        bool matched = false;
        for (std::size_t row = 0; row < table.size(); ++row) {
            if (!MatchesShellPattern(pattern, table[row].DisplayName))
                continue;
            // Set before the duplicate check, so a pattern whose rows were all taken earlier still
            // counts as matched.
            matched = true;
            if (std::find(rows.begin(), rows.end(), row) == rows.end())
                rows.push_back(row);
        }
        if (!matched)
            throw Exception("No candidate matches --duel name " + pattern);
    }
    // Counted without duplicates: the same exact name given twice leaves one row and is refused.
    if (rows.size() < 2)
        throw Exception("A duel needs at least two different candidates; --duel names " +
                        std::to_string(rows.size()));
    return rows;
}

void ValidateDuelCandidates(const std::vector<std::size_t>& rows, uint32_t workers)
{
    const uint32_t state = RandomState();
    for (const std::size_t row : rows) {
        const CandidateRow& candidate = CandidateTable()[row];
        if (candidate.Origin != CandidateOrigin::Loaded)
            continue;
        // In a child process, as every validation of the user's own code.
        const IsolatedValidation validation =
            ValidateInChildProcess(candidate.Entry, workers, ValidationTimeLimit(workers));
        if (!validation.Passed()) {
            // The restore at the end is not reached after a throw, so the state is put back here
            // too.
            SetRandomState(state);
            throw Exception("The duel is refused: " + DescribeIsolatedValidation(candidate.DisplayName, validation));
        }
    }
    SetRandomState(state);
}
