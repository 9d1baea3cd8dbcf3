/*
 * Builds the two header lines by plain concatenation; ReadResultsBlockHeader and ReadMachineLine
 * search for the same fixed words and quotes, so a change here needs one there.
 */
#include "results/ResultsContext.h"

std::string ResultsHeaderLine1(const ResultsContext& context, const std::string& batchWord)
{
    return "[" + context.DateText + " " + context.TimeText + "] Running \"" + context.Executable + "\" " +
           batchWord + " version " + context.Version + " with compiler settings: \"" + context.CompilerSettings +
           "\".";
}

std::string ResultsHeaderLine2(const ResultsContext& context)
{
    return "OS: \"" + context.OsName + "\". CPU :\"" + context.CpuDescription + " / " + context.VendorFeatures +
           "\".";
}
