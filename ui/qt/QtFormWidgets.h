#pragma once

#include <QWidget>

#include <functional>
#include <map>
#include <set>

class TComponent;
class TControl;
class TForm;

// The widgets of one form. Property changes only mark a component; the
// widgets catch up when the window is drawn (an explicit repaint, or the
// event loop going idle), so a command that reorders the report line by
// line costs no drawing until somebody can see it.
class QtFormWidgets {
public:
    explicit QtFormWidgets(TForm& form);
    ~QtFormWidgets();

    QWidget* Window() const { return TopLevel; }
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
    QWidget* Create(TComponent& component);
    void Sync(TComponent& component);
    void SyncForm();
    void BindClicks(TControl& control, QWidget* widget);
    void ApplyTabOrder();

    TForm& Form;
    QWidget* TopLevel;
    std::map<const TComponent*, QWidget*> Widgets;
    std::set<TComponent*> Dirty;
    bool FormDirty = true;
};
