/*
 * Keeps the single list of candidates that the other functions here read or change. It is built
 * with the built-in rows on first use, and loaded rows are appended behind them, so the indexes of
 * existing rows stay valid. Appending can move the rows in memory, however, so pointers and
 * references to them do not outlast it. Nothing here locks the list: a change must not overlap
 * with a reader on another thread.
 */
#include "candidates/CandidateTable.h"

#include "candidates/StrLCompRTLUnit.h"
#include "candidates/StrLCompXQZUnit.h"
#include "platform/Exceptions.h"

#include <algorithm>

// The display name is the exported name of the copy, so the two can't
// drift apart.
#define CANDIDATE_ROW(name, origin) CandidateRow{#name, name, CandidateOrigin::origin, {}, {}}

namespace {

// Written only by AddLoadedCandidates and, in tests, the scoped seams.
std::vector<CandidateRow>& Table()
{
    // The reference rows must stay in front: ReferenceEntry takes the first row, and
    // FirstNonReferenceCandidate stops at the first row of another origin, here index 4.
    static std::vector<CandidateRow> table = {
        CANDIDATE_ROW(StrLCompRTL_a, Reference),
        CANDIDATE_ROW(StrLCompRTL_b, Reference),
        CANDIDATE_ROW(StrLCompRTL_c, Reference),
        CANDIDATE_ROW(StrLCompRTL_d, Reference),
        CANDIDATE_ROW(StrLComp_XQZ_PAS_1_a, BuiltIn),
        CANDIDATE_ROW(StrLComp_XQZ_PAS_1_b, BuiltIn),
        CANDIDATE_ROW(StrLComp_XQZ_PAS_1_c, BuiltIn),
        CANDIDATE_ROW(StrLComp_XQZ_PAS_1_d, BuiltIn),
        CANDIDATE_ROW(StrLComp_XQZ_IA32_1_a, BuiltIn),
        CANDIDATE_ROW(StrLComp_XQZ_IA32_1_b, BuiltIn),
        CANDIDATE_ROW(StrLComp_XQZ_IA32_1_c, BuiltIn),
        CANDIDATE_ROW(StrLComp_XQZ_IA32_1_d, BuiltIn),
    };
    return table;
}

const CandidateRow* RowNamed(const std::vector<CandidateRow>& rows, const std::string& name)
{
    const auto found =
        std::find_if(rows.begin(), rows.end(), [&](const CandidateRow& row) { return row.DisplayName == name; });
    return found == rows.end() ? nullptr : &*found;
}

}  // namespace

const std::vector<CandidateRow>& CandidateTable()
{
    return Table();
}

std::vector<std::string> CandidateDisplayNames()
{
    std::vector<std::string> names;
    for (const CandidateRow& row : Table())
        names.push_back(row.DisplayName);
    return names;
}

std::size_t FirstNonReferenceCandidate()
{
    const std::vector<CandidateRow>& rows = Table();
    const auto found = std::find_if(rows.begin(), rows.end(),
                                    [](const CandidateRow& row) { return row.Origin != CandidateOrigin::Reference; });
    return static_cast<std::size_t>(found - rows.begin());
}

TStrLCompFunction ReferenceEntry()
{
    // The list starts with the reference copies.
    return Table().front().Entry;
}

void AddLoadedCandidates(const std::vector<CandidateRow>& rows)
{
    // Collects the new rows already accepted, so that duplicates among them are found too while
    // the table itself is still unchanged.
    std::vector<CandidateRow> checked;
    for (const CandidateRow& row : rows) {
        const CandidateRow* taken = RowNamed(Table(), row.DisplayName);
        if (!taken)
            taken = RowNamed(checked, row.DisplayName);
        // The pointer may lead into the list of accepted rows, so it is used only before the next
        // push_back.
        if (taken)
            throw Exception("Cannot add the candidate \"" + row.DisplayName + "\": " +
                            (taken->Origin == CandidateOrigin::Loaded ? "a loaded candidate" : "a built-in candidate") +
                            " has that name already");
        checked.push_back(row);
    }
    // Reached only when no name collided, which makes the addition all or nothing.
    Table().insert(Table().end(), checked.begin(), checked.end());
}

// The bounds-checked at() throws for a bad index before any row is changed; the later accesses
// rely on that check.
ScopedCandidateEntry::ScopedCandidateEntry(int index, TStrLCompFunction entry)
    : Index(index), Saved(Table().at(static_cast<std::size_t>(index)).Entry)
{
    Table()[static_cast<std::size_t>(index)].Entry = entry;
}

ScopedCandidateEntry::~ScopedCandidateEntry()
{
    // The row is found again by index because the table may have been reallocated during the
    // scope.
    Table()[static_cast<std::size_t>(Index)].Entry = Saved;
}

ScopedLoadedCandidates::ScopedLoadedCandidates() : Size(Table().size()) {}

ScopedLoadedCandidates::~ScopedLoadedCandidates()
{
    // Only the old size is remembered, so this is right as long as rows are added at the end and
    // none are removed within the scope.
    Table().erase(Table().begin() + static_cast<std::ptrdiff_t>(Size), Table().end());
}
