#pragma once

#include "ui/qt/ControlWidget.h"

#include <memory>

class TRichEdit;

// The report pane: its lines at their tab stops, and each line's hint on
// hover and in a dialog.
std::unique_ptr<ControlWidget> MakeReportPaneWidget(TRichEdit& pane, QWidget* parent, WidgetHost& host);
