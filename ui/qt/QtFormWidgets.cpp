/*
 * Keeps one form's Qt widgets in step with its components. The constructor makes an adapter for
 * each control that has a widget kind, links the tab order and syncs everything once. Later
 * changes only collect in Dirty and FormDirty until Flush brings the marked widgets up to date.
 * The top-level window owns the Qt widgets, while the map owns the adapters.
 */
#include "ui/qt/QtFormWidgets.h"

#include "ui/Form.h"
#include "ui/qt/ControlWidgetKinds.h"
#include "ui/qt/FormWindow.h"
#include "ui/qt/base/QtText.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <vector>

QtFormWidgets::QtFormWidgets(TForm& form)
    : Form(form), TopLevel(new FormWindow(form)), Host{form, *TopLevel, [this] { ApplyTabOrder(); }}
{
    TopLevel->resize(form.ClientWidth(), form.ClientHeight());
    for (TComponent* component : form.Components()) {
        // Dialogs and other components without a place have no widget.
        auto* control = dynamic_cast<TControl*>(component);
        if (!control)
            continue;
        // Only adapters already made can be found here, so a parent must come before its children
        // in Components().
        QWidget* parent = control->Parent() ? WidgetOf(*control->Parent()) : TopLevel;
        if (std::unique_ptr<ControlWidget> adapter = MakeControlWidget(*control, parent, Host))
            Adapters[component] = std::move(adapter);
    }
    ApplyTabOrder();
    for (TComponent* component : form.Components())
        Sync(*component);
    SyncForm();
}

QtFormWidgets::~QtFormWidgets()
{
    // Members are destroyed after this body, so the adapters outlive the window and its child
    // widgets; their destructors must not count on those widgets.
    delete TopLevel;
}

QWidget* QtFormWidgets::Window() const
{
    return TopLevel;
}

ControlWidget* QtFormWidgets::AdapterOf(const TComponent& component) const
{
    auto found = Adapters.find(&component);
    return found == Adapters.end() ? nullptr : found->second.get();
}

QWidget* QtFormWidgets::WidgetOf(const TComponent& component) const
{
    ControlWidget* adapter = AdapterOf(component);
    return adapter ? adapter->Widget() : nullptr;
}

void QtFormWidgets::ApplyTabOrder()
{
    std::vector<TControl*> stops;
    for (TComponent* component : Form.Components()) {
        ControlWidget* adapter = AdapterOf(*component);
        if (!adapter)
            continue;
        // The cast holds because the constructor makes adapters for TControl components only.
        auto* control = static_cast<TControl*>(component);
        if (control->TabStop())
            stops.push_back(control);
        else
            adapter->RefuseTabFocus();
    }
    // Stable, so controls of equal TabOrder keep their component order: A=1, B=0, C=1 gives B, A,
    // C, linked below as B to A and A to C.
    std::stable_sort(stops.begin(), stops.end(),
                     [](const TControl* a, const TControl* b) { return a->TabOrder < b->TabOrder; });
    for (std::size_t i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(AdapterOf(*stops[i - 1])->TabFocusTarget(), AdapterOf(*stops[i])->TabFocusTarget());
}

void QtFormWidgets::Sync(TComponent& component)
{
    if (ControlWidget* adapter = AdapterOf(component))
        adapter->Sync();
}

void QtFormWidgets::SyncForm()
{
    TopLevel->setWindowTitle(ToQt(Form.Caption()));
    TopLevel->setEnabled(Form.Enabled());
    FormDirty = false;
}

void QtFormWidgets::Flush()
{
    if (FormDirty)
        SyncForm();
    // Taking the set first lets a sync mark components again without disturbing this loop; such
    // marks wait for the next flush.
    std::set<TComponent*> pending;
    pending.swap(Dirty);
    bool reportDrawn = false;
    for (TComponent* component : pending) {
        ControlWidget* adapter = AdapterOf(*component);
        if (!adapter)
            continue;
        adapter->Sync();
        reportDrawn = reportDrawn || adapter->DrawsReport();
    }
    if (reportDrawn && ReportDrawn)
        ReportDrawn();
}

void QtFormWidgets::ShowCentred()
{
    Flush();
    // Only a hidden window is centred and given its first focus; one already visible keeps its
    // place and focus and is just raised.
    if (!TopLevel->isVisible()) {
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect available = screen->availableGeometry();
            // On a 1920 by 1040 area at the origin the centre is (959, 519), so an 800 by 600
            // window goes to (559, 219).
            TopLevel->move(available.center() - QPoint(TopLevel->width() / 2, TopLevel->height() / 2));
        }
        TopLevel->show();
        FocusFirstTabStop();
    }
    TopLevel->raise();
    TopLevel->activateWindow();
}

void QtFormWidgets::FocusFirstTabStop()
{
    TControl* first = nullptr;
    // The strict comparison keeps the earlier of two equal orders, matching the stable sort in
    // ApplyTabOrder.
    for (TComponent* component : Form.Components())
        if (auto* control = dynamic_cast<TControl*>(component))
            if (control->TabStop() && (!first || control->TabOrder < first->TabOrder))
                first = control;
    if (first)
        if (QWidget* widget = WidgetOf(*first))
            widget->setFocus(Qt::TabFocusReason);
}
