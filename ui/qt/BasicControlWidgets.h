#pragma once

#include "ui/qt/ControlWidget.h"

#include <memory>

class TButton;
class TEdit;
class TLabel;
class TPanel;

// The adapters of the controls that show one widget each: panel, label,
// single-line field and button.
std::unique_ptr<ControlWidget> MakePanelWidget(TPanel& panel, QWidget* parent, WidgetHost& host);
std::unique_ptr<ControlWidget> MakeLabelWidget(TLabel& label, QWidget* parent, WidgetHost& host);
std::unique_ptr<ControlWidget> MakeEditWidget(TEdit& edit, QWidget* parent, WidgetHost& host);
std::unique_ptr<ControlWidget> MakeButtonWidget(TButton& button, QWidget* parent, WidgetHost& host);
