#include "candidates/CandidateTable.h"

#include "candidates/StrLCompRTLUnit.h"
#include "candidates/StrLCompXQZUnit.h"

// The display name is the exported name of the copy, so the two can't
// drift apart.
#define CANDIDATE_ROW(name) CandidateRow{#name, name}

namespace {

// Constant-initialised, and written only by ScopedCandidateEntry in tests.
constinit std::array<CandidateRow, CandidateCount> Table = {
    CANDIDATE_ROW(StrLCompRTL_a),
    CANDIDATE_ROW(StrLCompRTL_b),
    CANDIDATE_ROW(StrLCompRTL_c),
    CANDIDATE_ROW(StrLCompRTL_d),
    CANDIDATE_ROW(StrLComp_XQZ_PAS_1_a),
    CANDIDATE_ROW(StrLComp_XQZ_PAS_1_b),
    CANDIDATE_ROW(StrLComp_XQZ_PAS_1_c),
    CANDIDATE_ROW(StrLComp_XQZ_PAS_1_d),
    CANDIDATE_ROW(StrLComp_XQZ_IA32_1_a),
    CANDIDATE_ROW(StrLComp_XQZ_IA32_1_b),
    CANDIDATE_ROW(StrLComp_XQZ_IA32_1_c),
    CANDIDATE_ROW(StrLComp_XQZ_IA32_1_d),
};

}  // namespace

const std::array<CandidateRow, CandidateCount>& CandidateTable()
{
    return Table;
}

ScopedCandidateEntry::ScopedCandidateEntry(int index, TStrLCompFunction entry)
    : Index(index), Saved(Table.at(static_cast<std::size_t>(index)).Entry)
{
    Table[static_cast<std::size_t>(index)].Entry = entry;
}

ScopedCandidateEntry::~ScopedCandidateEntry()
{
    Table[static_cast<std::size_t>(Index)].Entry = Saved;
}
