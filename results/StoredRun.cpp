/*
 * Gives each run kind its fixed lower-case word; a value outside the enum falls through to
 * "benchmark".
 */
#include "results/StoredRun.h"

const char* StoredRunKindName(StoredRunKind kind)
{
    switch (kind) {
    case StoredRunKind::Benchmark:
        return "benchmark";
    case StoredRunKind::Validation:
        return "validation";
    case StoredRunKind::Duel:
        return "duel";
    case StoredRunKind::Counts:
        return "counts";
    }
    return "benchmark";
}
