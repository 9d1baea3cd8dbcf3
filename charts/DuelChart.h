#pragma once

#include "charts/ChartModel.h"
#include "results/DuelRecord.h"

// The forest plot of a duel: for every candidate after the baseline, its
// ratio and interval in each sub-benchmark and then in total.
ChartModel ChartOfDuel(const DuelRecord& record);
