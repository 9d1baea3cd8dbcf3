/*
 * Streams two header lines, one line per record and an empty line; without records, headers and
 * empty line remain.
 */
#include "results/ResultsWriter.h"

void TextBlockWriter::Write(std::ostream& sink, const ResultsContext& context,
                            const std::vector<MeasurementRecord>& records) const
{
    sink << ResultsHeaderLine1(context, BatchWord) << "\r\n" << ResultsHeaderLine2(context) << "\r\n";
    for (const MeasurementRecord& record : records)
        sink << ReportLineOf(record) << "\r\n";
    sink << "\r\n";
}
