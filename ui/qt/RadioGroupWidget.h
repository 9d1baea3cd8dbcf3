#pragma once

#include "ui/qt/ControlWidget.h"

#include <memory>

class TRadioGroup;

// The radio group: a captioned box of radio items that scrolls when the
// items outgrow it, and takes focus through its items.
std::unique_ptr<ControlWidget> MakeRadioGroupWidget(TRadioGroup& group, QWidget* parent, WidgetHost& host);
