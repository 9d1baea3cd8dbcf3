#pragma once

#include "ui/qt/ControlWidget.h"

#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <set>

class FormWindow;
class TComponent;
class TForm;

// The widgets of one form. Property changes only mark a component; the
// widgets catch up when the window is drawn (an explicit repaint, or the
// event loop going idle), so a command that reorders the report line by
// line costs no drawing until somebody can see it.
class QtFormWidgets {
public:
    explicit QtFormWidgets(TForm& form);
    ~QtFormWidgets();

    QWidget* Window() const;
    QWidget* WidgetOf(const TComponent& component) const;

    void MarkChanged(TComponent& component) { Dirty.insert(&component); }
    void MarkFormChanged() { FormDirty = true; }
    // Brings every marked widget up to date.
    void Flush();
    // Told after a flush that drew a new state of the report or of the
    // selection, for what follows the report beside the window.
    std::function<void()> ReportDrawn;

    void ShowCentred();
    void FocusFirstTabStop();

private:
    ControlWidget* AdapterOf(const TComponent& component) const;
    void Sync(TComponent& component);
    void SyncForm();
    void ApplyTabOrder();

    TForm& Form;
    FormWindow* TopLevel;
    WidgetHost Host;
    std::map<const TComponent*, std::unique_ptr<ControlWidget>> Adapters;
    std::set<TComponent*> Dirty;
    bool FormDirty = true;
};
