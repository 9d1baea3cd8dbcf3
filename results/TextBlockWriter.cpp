#include "platform/TextFiles.h"
#include "results/ResultsWriter.h"

TStringList TextBlockWriter::Lines(const ResultsContext& context, const std::vector<MeasurementRecord>& records) const
{
    TStringList block;
    block.Add(ResultsHeaderLine1(context, BatchWord));
    block.Add(ResultsHeaderLine2(context));
    for (const MeasurementRecord& record : records)
        block.Add(ReportLineOf(record));
    block.Add("");
    return block;
}

void TextBlockWriter::Write(const std::string& fileName, const ResultsContext& context,
                            const std::vector<MeasurementRecord>& records) const
{
    // Earlier blocks stay byte for byte as they are, whatever line ends an
    // editor or another system gave them.
    AppendLinesToFile(fileName, Lines(context, records));
}
