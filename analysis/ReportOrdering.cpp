/*
 * Sorts report lines by repeated passes over neighbours, reading both scores afresh from the text
 * at each comparison.
 */
#include "analysis/ReportOrdering.h"

#include "analysis/NumberText.h"
#include "analysis/ReportLineFields.h"

void SortLinesByScore(TStrings& lines)
{
    bool exchanged;
    do {
        exchanged = false;
        const int count = lines.Count();
        if (count < 2)
            return;
        for (int i = 0; i + 1 < count; ++i) {
            const double upper = StrToFloat(ScoreField(lines.Get(i)));
            const double lower = StrToFloat(ScoreField(lines.Get(i + 1)));
            // The comparison must stay strict: exchanging equal scores would set `exchanged` on
            // every pass and the loop would never end.
            if (lower < upper) {
                lines.Exchange(i, i + 1);
                exchanged = true;
            }
        }
    } while (exchanged);
}
