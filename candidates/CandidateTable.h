#pragma once

#include "candidates/StrLCompFunction.h"

#include <cstddef>
#include <string>
#include <vector>

// Where a candidate comes from. The reference copies are the oracle's own
// code, so checking them against the oracle proves nothing.
enum class CandidateOrigin { Reference, BuiltIn, Loaded };

// One row of the candidate list: the name the user sees and the entry point
// of that copy.
struct CandidateRow {
    std::string DisplayName;
    TStrLCompFunction Entry;
    CandidateOrigin Origin;
    // A loaded row's library, by its whole path, and the SHA-256 of its
    // content when it was loaded, so that results name exactly what ran.
    std::string LibraryPath;
    std::string LibrarySha256;
};

// Every candidate in the order of the selection list: the twelve built-in
// copies, then the loaded ones in the order they were loaded. Every command
// that walks the candidates reads this one list.
const std::vector<CandidateRow>& CandidateTable();

// The display names of the list, in its order: the items of the selection.
std::vector<std::string> CandidateDisplayNames();

// The first row a batch validation runs: the built-in reference copies that
// lead the list are left out.
std::size_t FirstNonReferenceCandidate();

// The entry point of the first reference copy, whose own time for a work
// sets the time limits of the user's candidates.
TStrLCompFunction ReferenceEntry();

// Appends loaded rows, all of them or none: a display name that a row of
// the list or another of the new rows already carries throws Exception
// naming it, and the list stays as it was.
void AddLoadedCandidates(const std::vector<CandidateRow>& rows);

// For tests only: puts another entry point into one row of the table until
// the end of the scope, so that the commands that select their candidates
// from the table (the batches) run a candidate of the test's. The program
// itself never replaces a row.
class ScopedCandidateEntry {
public:
    ScopedCandidateEntry(int index, TStrLCompFunction entry);
    ~ScopedCandidateEntry();
    ScopedCandidateEntry(const ScopedCandidateEntry&) = delete;
    ScopedCandidateEntry& operator=(const ScopedCandidateEntry&) = delete;

private:
    int Index;
    TStrLCompFunction Saved;
};

// For tests only: the rows loaded within the scope leave the list at its
// end, so that one test's loaded candidates never reach the next test.
class ScopedLoadedCandidates {
public:
    ScopedLoadedCandidates();
    ~ScopedLoadedCandidates();
    ScopedLoadedCandidates(const ScopedLoadedCandidates&) = delete;
    ScopedLoadedCandidates& operator=(const ScopedLoadedCandidates&) = delete;

private:
    std::size_t Size;
};
