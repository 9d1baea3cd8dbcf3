/*
 * Compares each named line with those below it; position alone, not the score, decides which one
 * survives.
 */
#include "analysis/RepeatedResults.h"

#include "analysis/ReportLineFields.h"

void RemoveRepeatedNames(TStrings& lines)
{
    for (int i = 0; i + 1 < lines.Count(); ++i) {
        const std::string name = LineName(lines.Get(i));
        if (name.empty())
            continue;
        int j = i + 1;
        while (j < lines.Count()) {
            // After a deletion `j` stays put, because the next line has moved into its place.
            if (LineName(lines.Get(j)) == name)
                lines.Delete(j);
            else
                ++j;
        }
    }
}
