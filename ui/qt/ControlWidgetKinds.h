#pragma once

#include "ui/qt/ControlWidget.h"

#include <memory>

// The adapter of the control's kind, its widget made in `parent`; none for
// a control of a kind without a widget.
std::unique_ptr<ControlWidget> MakeControlWidget(TControl& control, QWidget* parent, WidgetHost& host);
