/*
 * Builds the Qt widgets of panels, labels, edit fields and buttons and ties them to their
 * controls. The constructors set what is fixed from creation on, while SyncKind copies the
 * properties that may change later. Clicks go the other way, from the widget through the form's
 * HandleEvent to the control, so a standard exception from a click handler is shown as an error
 * instead of unwinding through Qt's event code.
 */
#include "ui/qt/BasicControlWidgets.h"

#include "ui/Controls.h"
#include "ui/Form.h"
#include "ui/qt/FormWindow.h"
#include "ui/qt/ToolbarPictures.h"
#include "ui/qt/WidgetBackground.h"
#include "ui/qt/base/QtText.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

namespace {

class PanelWidget : public ControlWidget {
public:
    PanelWidget(TPanel& panel, QWidget* parent, WidgetHost& host) : ControlWidget(panel, new QFrame(parent))
    {
        static_cast<QFrame*>(Widget())->setFrameShape(QFrame::StyledPanel);
        // Read once, at creation, so AlignTop must be set on the panel before its widget is made.
        if (panel.AlignTop)
            host.Window.TopPanel = Widget();
    }
    // A panel only holds other controls; it never takes focus.
    void RefuseTabFocus() override {}
};

class LabelWidget : public ControlWidget {
public:
    // A TLabel cannot change its caption, so the text is set here once and SyncKind is not
    // overridden.
    LabelWidget(TLabel& label, QWidget* parent) : ControlWidget(label, new QLabel(ToQt(label.Caption()), parent))
    {
        // A label is as large as its caption, from its designed corner.
        Widget()->adjustSize();
    }
    // Leaves a QLabel at Qt's default of no focus; the base version would let a click focus it.
    void RefuseTabFocus() override {}
};

// Forwards a click on a widget that has no click signal of its own (an
// edit field) to the control.
class ClickForwarder : public QObject {
public:
    ClickForwarder(QObject* parent, TForm& form, TControl& control) : QObject(parent), Form(form), Control(control) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The release of any mouse button counts as a click. The base filter returns false, so the
        // field still handles the event itself afterwards.
        if (event->type() == QEvent::MouseButtonRelease)
            Form.HandleEvent([this] { Control.Click(); });
        return QObject::eventFilter(watched, event);
    }

private:
    TForm& Form;
    TControl& Control;
};

class EditWidget : public ControlWidget {
public:
    EditWidget(TEdit& edit, QWidget* parent, WidgetHost& host)
        : ControlWidget(edit, new QLineEdit(parent)), Edit(edit), Line(static_cast<QLineEdit*>(Widget()))
    {
        Line->setReadOnly(edit.ReadOnly);
        // OnClick is looked at only here, so a handler must be in place before the widget is made.
        // The line edit is the filter's parent and deletes it.
        if (edit.OnClick)
            Line->installEventFilter(new ClickForwarder(Line, host.Form, edit));
    }

protected:
    void SyncKind() override
    {
        const QString text = ToQt(Edit.Text());
        // Written only when different, because setText also clears the undo history, even for an
        // equal text.
        if (Line->text() != text)
            Line->setText(text);
        // Shows the beginning of a long text. This has to come before setSelection: moving the
        // cursor afterwards would drop the selection again.
        Line->setCursorPosition(0);
        if (Edit.SelLength() > 0)
            Line->setSelection(static_cast<int>(Edit.SelStart()), static_cast<int>(Edit.SelLength()));
        ApplyBackground(Line, Edit.Color());
    }

private:
    const TEdit& Edit;
    QLineEdit* Line;
};

// A toolbar button shows its picture and never takes focus; the others show
// their caption.
QAbstractButton* ButtonOf(const TButton& button, QWidget* parent)
{
    if (button.ButtonStyle == TButton::Style::Picture) {
        auto* tool = new QToolButton(parent);
        tool->setAutoRaise(true);
        tool->setIcon(ToolbarPicture(button.Picture()));
        tool->setIconSize(QSize(16, 16));
        return tool;
    }
    auto* push = new QPushButton(parent);
    if (button.ButtonStyle == TButton::Style::Close)
        push->setIcon(push->style()->standardIcon(QStyle::SP_DialogCloseButton));
    return push;
}

class ButtonWidget : public ControlWidget {
public:
    ButtonWidget(TButton& button, QWidget* parent, WidgetHost& host)
        : ControlWidget(button, ButtonOf(button, parent)), Button(button)
    {
        auto* shown = static_cast<QAbstractButton*>(Widget());
        // The widget is the connection's context, so the connection ends with it. The form and the
        // button are held by reference and must outlive the widget; the host itself is not held.
        QObject::connect(shown, &QAbstractButton::clicked, shown, [&form = host.Form, &button] {
            form.HandleEvent([&button] { button.Click(); });
        });
    }

    void RefuseTabFocus() override
    {
        if (Button.ButtonStyle == TButton::Style::Picture)
            Widget()->setFocusPolicy(Qt::NoFocus);
        else
            ControlWidget::RefuseTabFocus();
    }

protected:
    void SyncKind() override
    {
        // The cast yields null for the QToolButton of a Picture button, which therefore never gets
        // a caption.
        if (auto* push = qobject_cast<QPushButton*>(Widget()))
            push->setText(ToQt(Button.Caption()));
    }

private:
    const TButton& Button;
};

}  // namespace

std::unique_ptr<ControlWidget> MakePanelWidget(TPanel& panel, QWidget* parent, WidgetHost& host)
{
    return std::make_unique<PanelWidget>(panel, parent, host);
}

// The host is not needed for a label, but the parameter stays because the table of kinds requires
// one signature for its makers.
std::unique_ptr<ControlWidget> MakeLabelWidget(TLabel& label, QWidget* parent, WidgetHost&)
{
    return std::make_unique<LabelWidget>(label, parent);
}

std::unique_ptr<ControlWidget> MakeEditWidget(TEdit& edit, QWidget* parent, WidgetHost& host)
{
    return std::make_unique<EditWidget>(edit, parent, host);
}

std::unique_ptr<ControlWidget> MakeButtonWidget(TButton& button, QWidget* parent, WidgetHost& host)
{
    return std::make_unique<ButtonWidget>(button, parent, host);
}
