#include "candidates/CandidateTable.h"

#include "candidates/StrLCompRTLUnit.h"
#include "candidates/StrLCompXQZUnit.h"

// The display name is the exported name of the copy, so the two can't
// drift apart.
#define CANDIDATE_ROW(name) CandidateRow{#name, name}

const std::array<CandidateRow, CandidateCount>& CandidateTable()
{
    static constexpr std::array<CandidateRow, CandidateCount> table = {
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
    return table;
}
