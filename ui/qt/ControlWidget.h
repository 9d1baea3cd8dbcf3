#pragma once

#include <QWidget>

#include <functional>

class FormWindow;
class TControl;
class TForm;

// What a control's widget needs of the window it lives in.
struct WidgetHost {
    TForm& Form;
    FormWindow& Window;
    // Renews the keyboard focus order, for a widget whose focusable parts
    // were made anew.
    std::function<void()> RenewTabOrder;
};

// The widget of one control, and everything that mirrors the control's kind
// onto it: how it is made and placed, how it takes focus, and which of its
// properties it shows. There is one adapter per control kind.
class ControlWidget {
public:
    ControlWidget(const ControlWidget&) = delete;
    ControlWidget& operator=(const ControlWidget&) = delete;
    virtual ~ControlWidget() = default;

    QWidget* Widget() const { return Shown; }

    // Brings the widget up to the control's properties.
    void Sync();

    // How the widget takes focus when the control is no tab stop: by a
    // click, unless the kind says otherwise.
    virtual void RefuseTabFocus();
    // The widget that takes focus in its turn when the control is a tab
    // stop.
    virtual QWidget* TabFocusTarget();
    // Whether showing this control's properties draws the report or the
    // selection, which what follows the report beside the window watches.
    virtual bool DrawsReport() const { return false; }

protected:
    // Names the widget after the control and puts it in the control's place.
    ControlWidget(const TControl& control, QWidget* widget);
    // The properties of the kind; visibility and hint are common to all.
    virtual void SyncKind() {}

private:
    const TControl& Control;
    QWidget* Shown;
};
