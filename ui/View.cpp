/*
 * A view inherits these refusals unless it overrides them; each throws without looking at its
 * arguments.
 */
#include "ui/View.h"

#include "platform/Exceptions.h"

void View::ShowChart(std::function<ChartModel()>)
{
    throw Exception(ChartsMissingMessage);
}

void View::WriteChartFile(const ChartModel&, const std::string&, int, int)
{
    throw Exception(ChartsMissingMessage);
}

void View::ShowDuelDialog(const DuelDialogSetup&)
{
    throw Exception(ChartsMissingMessage);
}
