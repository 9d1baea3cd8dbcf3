#pragma once

#include "platform/TStrings.h"

#include <string>

// Two figures over the report lines: how far two results of one candidate
// lie apart (run to run), and how far results of two copies of one
// implementation lie apart (alignment).
//
// Each line enters with its spread value: the first five characters of its
// score field read as a number, 0 when they are none. The spread of a pair
// is 100 * |a - b| / ((a + b) / 2).
//
// Lines that are no candidate's result (no tab, or an empty name) pair with
// nothing. A pair whose mean is 0 (two validation lines, say) has no
// defined spread and is passed over; the scan goes on with the next pair.

// The widest pair found so far, as the summary fields show it.
struct SpreadFigure {
    std::string Bench1Text;   // five-character score text of the earlier line
    std::string Bench2Text;   // the same for the later line
    std::string Name1;        // name of the earlier line
    std::string Name2;        // name of the later line
    double Spread = 0;
    std::string PercentText;  // one decimal, the user's decimal separator
};

// Whoever shows the figures: told once when a scan starts over, then of
// every pair that improves on the widest one so far, in visiting order.
class SpreadFigureSink {
public:
    virtual ~SpreadFigureSink() = default;
    virtual void Cleared() = 0;
    virtual void Improved(const SpreadFigure& widest) = 0;
};

// How a spread reads to the user: at most 2 % is fine, above 5 % is bad.
enum class SpreadVerdict { Green, Yellow, Red };
SpreadVerdict VerdictOf(double spread);

// Both scans visit the pairs (i, j), i < j, row by row and tell the sink
// nothing at all when there are fewer than two lines.
//
// Run to run: lines with equal names; a pair improves on an equal maximum
// too, so the first pair always shows (0 %) and on ties the last one wins.
void ScanRunToRunSpread(const TStrings& lines, SpreadFigureSink& sink);
// Alignment: lines of equal implementation stems whose names both end in a
// copy letter; only a strictly wider pair improves, so a spread of 0 never
// shows and on ties the first one stays.
void ScanAlignmentSpread(const TStrings& lines, SpreadFigureSink& sink);
