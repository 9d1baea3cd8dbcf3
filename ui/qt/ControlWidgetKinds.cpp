/*
 * Finds the adapter for a control by trying a table of makers in order and taking the first one
 * that answers.
 */
#include "ui/qt/ControlWidgetKinds.h"

#include "ui/Controls.h"
#include "ui/qt/BasicControlWidgets.h"
#include "ui/qt/RadioGroupWidget.h"
#include "ui/qt/ReportPaneWidget.h"

namespace {

using Maker = std::unique_ptr<ControlWidget> (*)(TControl&, QWidget*, WidgetHost&);

// Gives a maker for one kind the common signature of the table. Make is a template argument, so
// each row is a plain function pointer.
template <class Kind, std::unique_ptr<ControlWidget> (*Make)(Kind&, QWidget*, WidgetHost&)>
std::unique_ptr<ControlWidget> IfOfKind(TControl& control, QWidget* parent, WidgetHost& host)
{
    // A class derived from Kind matches as well, so a more derived kind would need its row before
    // that of its base.
    auto* ofKind = dynamic_cast<Kind*>(&control);
    return ofKind ? Make(*ofKind, parent, host) : nullptr;
}

// One row per control kind that has a widget.
constexpr Maker Makers[] = {
    IfOfKind<TPanel, MakePanelWidget>,
    IfOfKind<TLabel, MakeLabelWidget>,
    IfOfKind<TEdit, MakeEditWidget>,
    IfOfKind<TButton, MakeButtonWidget>,
    IfOfKind<TRadioGroup, MakeRadioGroupWidget>,
    IfOfKind<TRichEdit, MakeReportPaneWidget>,
};

}  // namespace

std::unique_ptr<ControlWidget> MakeControlWidget(TControl& control, QWidget* parent, WidgetHost& host)
{
    for (Maker make : Makers)
        if (std::unique_ptr<ControlWidget> made = make(control, parent, host))
            return made;
    return nullptr;
}
