#pragma once

#include "charts/ChartModel.h"
#include "results/ComparedResults.h"
#include "results/MeasurementRecord.h"

#include <optional>
#include <vector>

// The measurement that a report line's record holds: a benchmark, a
// benchmark that failed, or a verdict; nothing for a line that measured
// nothing (an Align Check line, say).
std::optional<ChartSample> SampleOf(const MeasurementRecord& record);

// The measurements among the records, in their order.
std::vector<ChartSample> SamplesOf(const std::vector<MeasurementRecord>& records);

// A file read for comparison: one benchmark total for each of its lines.
std::vector<ChartSample> SamplesOf(const ComparedSource& source);
