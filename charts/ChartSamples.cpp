/*
 * Converts report records and compared files into the samples that charts are built from. Records
 * that measured nothing are dropped, and the order of the rest is kept.
 */
#include "charts/ChartSamples.h"

std::optional<ChartSample> SampleOf(const MeasurementRecord& record)
{
    ChartSample sample;
    sample.Name = record.Candidate;
    switch (record.Kind) {
    case RecordKind::Benchmark:
        for (std::size_t part = 0; part < sample.Parts.size(); ++part)
            sample.Parts[part] = record.SubBenchmarks[part].ScaledTime;
        sample.Total = TotalTime(record);
        return sample;
    // Parts and Total stay zero here, so a reader has to check What before using the times.
    case RecordKind::FailedBenchmark:
        sample.What = ChartSample::Kind::TimingFailed;
        return sample;
    case RecordKind::Validation:
        sample.What = record.Passed ? ChartSample::Kind::Passed : ChartSample::Kind::Failed;
        return sample;
    // Leaving the switch leads to the empty result, which SamplesOf skips.
    case RecordKind::Unmeasured:
        break;
    }
    return std::nullopt;
}

std::vector<ChartSample> SamplesOf(const std::vector<MeasurementRecord>& records)
{
    std::vector<ChartSample> samples;
    for (const MeasurementRecord& record : records)
        if (std::optional<ChartSample> sample = SampleOf(record))
            samples.push_back(std::move(*sample));
    return samples;
}

std::vector<ChartSample> SamplesOf(const ComparedSource& source)
{
    std::vector<ChartSample> samples;
    // A compared source supplies totals only, so Parts stays all zero and every sample counts as a
    // successful timing.
    for (const auto& [candidate, total] : source.Totals)
        samples.push_back({candidate, ChartSample::Kind::Timing, {}, total});
    return samples;
}
