/*
 * Does what the widgets of all control kinds share: name and place are set once, at construction,
 * visibility and hint on each Sync.
 */
#include "ui/qt/ControlWidget.h"

#include "ui/Component.h"
#include "ui/qt/base/QtText.h"

ControlWidget::ControlWidget(const TControl& control, QWidget* widget) : Control(control), Shown(widget)
{
    widget->setObjectName(ToQt(control.Name()));
    const TBounds& bounds = control.Bounds();
    widget->setGeometry(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
}

void ControlWidget::Sync()
{
    Shown->setVisible(Control.Visible());
    Shown->setToolTip(ToQt(Control.Hint()));
    SyncKind();
}

void ControlWidget::RefuseTabFocus()
{
    Shown->setFocusPolicy(Qt::ClickFocus);
}

QWidget* ControlWidget::TabFocusTarget()
{
    // Asking for the target also changes the focus policy, so this is no plain getter.
    Shown->setFocusPolicy(Qt::StrongFocus);
    return Shown;
}
