#pragma once

#include "charts/ChartModel.h"

#include <optional>
#include <string>
#include <vector>

class QWidget;

// Runs the counting program (the tool and its parameters) on the simulated
// processor, as --instructions does, while a progress dialog shows which
// candidate is counted and offers Cancel. The bars of the counts, or
// nothing when the count was cancelled or failed (the error shown in a box).
std::optional<std::vector<CountBar>> CountWithProgress(QWidget* parent, const std::vector<std::string>& program);
