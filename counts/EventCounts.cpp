/*
 * Copies a profile's summary into named fields by way of a table that pairs each event name with
 * its member, and weighs those fields into a cycle estimate.
 */
#include "counts/EventCounts.h"

EventCounts CountsOfProfile(const CallgrindProfile& profile)
{
    EventCounts counts;
    struct Field {
        const char* Name;
        uint64_t EventCounts::*Member;
    };
    static constexpr Field Fields[] = {
        {"Ir", &EventCounts::Ir},     {"Dr", &EventCounts::Dr},     {"Dw", &EventCounts::Dw},
        {"I1mr", &EventCounts::I1mr}, {"D1mr", &EventCounts::D1mr}, {"D1mw", &EventCounts::D1mw},
        {"ILmr", &EventCounts::ILmr}, {"DLmr", &EventCounts::DLmr}, {"DLmw", &EventCounts::DLmw},
        {"Bc", &EventCounts::Bc},     {"Bcm", &EventCounts::Bcm},   {"Bi", &EventCounts::Bi},
        {"Bim", &EventCounts::Bim},
    };
    // Looked up by name, so the order of the events in the profile does not matter.
    for (const Field& field : Fields)
        counts.*field.Member = profile.Count(field.Name);
    return counts;
}

uint64_t FirstLevelMisses(const EventCounts& counts)
{
    return counts.I1mr + counts.D1mr + counts.D1mw;
}

uint64_t LastLevelMisses(const EventCounts& counts)
{
    return counts.ILmr + counts.DLmr + counts.DLmw;
}

uint64_t EstimatedCycles(const EventCounts& counts)
{
    // With Ir 1000, 4 mispredictions, 5 first-level and 2 last-level misses this gives 1000 + 40 +
    // 50 + 200 = 1290. EstimatedCyclesFormula states the same weights as text and must change with
    // them.
    return counts.Ir + 10 * (counts.Bcm + counts.Bim) + 10 * FirstLevelMisses(counts) + 100 * LastLevelMisses(counts);
}
