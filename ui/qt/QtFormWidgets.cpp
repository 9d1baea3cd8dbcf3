#include "ui/qt/QtFormWidgets.h"

#include "ui/Controls.h"
#include "ui/Form.h"
#include "ui/qt/LineReportDialog.h"
#include "ui/qt/ToolbarPictures.h"
#include "ui/qt/QtText.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTextOption>
#include <QToolTip>
#include <QToolButton>

#include <algorithm>
#include <vector>

namespace {

// The top-level window: its close box closes the form, and the top panel
// keeps the full width when the window is resized.
class FormWindow : public QWidget {
public:
    explicit FormWindow(TForm& form) : Form(form) {}
    QWidget* TopPanel = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        if (!Form.Closed())
            Form.HandleEvent([this] { Form.Close(); });
        event->accept();
    }
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        if (TopPanel)
            TopPanel->resize(width(), TopPanel->height());
    }

private:
    TForm& Form;
};

// Forwards a click on a widget that has no click signal of its own (an
// edit field) to the control.
class ClickForwarder : public QObject {
public:
    ClickForwarder(QObject* parent, TForm& form, TControl& control) : QObject(parent), Form(form), Control(control) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease)
            Form.HandleEvent([this] { Control.Click(); });
        return QObject::eventFilter(watched, event);
    }

private:
    TForm& Form;
    TControl& Control;
};

// Shows the hint of the report line under the pointer, so a line can say
// more (why it failed) than its fields hold; a double click opens it in a
// dialog, where it can be selected and copied.
class LineHints : public QObject {
public:
    LineHints(QPlainTextEdit* text, const TRichEdit& pane) : QObject(text), Text(text), Pane(pane) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonDblClick) {
            const int line = LineAt(static_cast<QMouseEvent*>(event)->position().toPoint());
            if (line < 0 || Pane.Lines.Hint(line).empty())
                return QObject::eventFilter(watched, event);
            ShowLineReport(Text->window(), ToQt(Pane.Lines.Get(line)), ToQt(Pane.Lines.Hint(line)));
            return true;
        }
        if (event->type() != QEvent::ToolTip)
            return QObject::eventFilter(watched, event);
        auto* help = static_cast<QHelpEvent*>(event);
        const int line = LineAt(help->pos());
        const std::string hint = line >= 0 ? Pane.Lines.Hint(line) : std::string();
        // Accepted only where a hint shows, as a widget's own tooltip is.
        help->setAccepted(!hint.empty());
        if (hint.empty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), ToQt(hint), Text->viewport());
        return true;
    }

private:
    // The report line under a point of the viewport, or -1 below the last.
    int LineAt(const QPoint& point) const
    {
        const QTextCursor cursor = Text->cursorForPosition(point);
        const int line = cursor.blockNumber();
        const bool onText = Text->cursorRect(cursor).bottom() >= point.y();
        return onText && line < Pane.Lines.Count() ? line : -1;
    }

    QPlainTextEdit* Text;
    const TRichEdit& Pane;
};

void ApplyBackground(QWidget* widget, const TColor& color)
{
    QPalette palette = QGuiApplication::palette();
    switch (color.kind) {
    case TColor::Kind::InfoBackground:
        palette.setColor(QPalette::Base, palette.color(QPalette::ToolTipBase));
        palette.setColor(QPalette::Text, palette.color(QPalette::ToolTipText));
        break;
    case TColor::Kind::WindowBackground:
        break;
    case TColor::Kind::Rgb:
        palette.setColor(QPalette::Base, QColor(color.Red, color.Green, color.Blue));
        palette.setColor(QPalette::Text, palette.color(QPalette::ToolTipText));
        break;
    }
    widget->setPalette(palette);
}

// Radio items spread evenly over the group below its caption, as long as
// each keeps a readable height; more items than that keep the height and
// scroll inside the group, whose own place never changes.
constexpr int RadioCaptionHeight = 16;
constexpr int SmallestRadioItemHeight = 18;

void PlaceRadioItems(QGroupBox* box, const std::vector<QRadioButton*>& items)
{
    auto* scroll = box->findChild<QScrollArea*>();
    QWidget* list = scroll->widget();
    const int available = box->height() - RadioCaptionHeight - 4;
    scroll->setGeometry(0, RadioCaptionHeight, box->width(), available);
    if (items.empty())
        return;
    int itemHeight = available / static_cast<int>(items.size());
    int width = box->width();
    if (itemHeight < SmallestRadioItemHeight) {
        itemHeight = SmallestRadioItemHeight;
        width -= scroll->verticalScrollBar()->sizeHint().width();
    }
    list->resize(width, itemHeight * static_cast<int>(items.size()));
    for (std::size_t i = 0; i < items.size(); ++i)
        items[i]->setGeometry(4, static_cast<int>(i) * itemHeight, width - 6, itemHeight);
}

// The group's radio items, made anew for its current item texts.
void MakeRadioItems(QGroupBox* box, const TRadioGroup& group)
{
    auto* buttons = box->findChild<QButtonGroup*>();
    for (QAbstractButton* old : buttons->buttons()) {
        buttons->removeButton(old);
        delete old;
    }
    QWidget* list = box->findChild<QScrollArea*>()->widget();
    std::vector<QRadioButton*> items;
    for (std::size_t i = 0; i < group.Items().size(); ++i) {
        auto* item = new QRadioButton(ToQt(group.Items()[i]), list);
        buttons->addButton(item, static_cast<int>(i));
        items.push_back(item);
        item->show();
    }
    PlaceRadioItems(box, items);
}

bool ItemsDiffer(QGroupBox* box, const TRadioGroup& group)
{
    const QList<QAbstractButton*> shown = box->findChild<QButtonGroup*>()->buttons();
    if (static_cast<std::size_t>(shown.size()) != group.Items().size())
        return true;
    for (qsizetype i = 0; i < shown.size(); ++i)
        if (shown[i]->text() != ToQt(group.Items()[static_cast<std::size_t>(i)]))
            return true;
    return false;
}

}  // namespace

QtFormWidgets::QtFormWidgets(TForm& form) : Form(form), TopLevel(new FormWindow(form))
{
    TopLevel->resize(form.ClientWidth(), form.ClientHeight());
    for (TComponent* component : form.Components())
        if (QWidget* widget = Create(*component))
            Widgets[component] = widget;
    ApplyTabOrder();
    for (TComponent* component : form.Components())
        Sync(*component);
    SyncForm();
}

QtFormWidgets::~QtFormWidgets()
{
    delete TopLevel;
}

QWidget* QtFormWidgets::WidgetOf(const TComponent& component) const
{
    auto found = Widgets.find(&component);
    return found == Widgets.end() ? nullptr : found->second;
}

QWidget* QtFormWidgets::Create(TComponent& component)
{
    auto* control = dynamic_cast<TControl*>(&component);
    if (!control)
        return nullptr;  // dialogs and other components without a widget
    QWidget* parent = control->Parent() ? WidgetOf(*control->Parent()) : TopLevel;
    QWidget* widget = nullptr;

    if (auto* panel = dynamic_cast<TPanel*>(control)) {
        auto* frame = new QFrame(parent);
        frame->setFrameShape(QFrame::StyledPanel);
        if (panel->AlignTop)
            static_cast<FormWindow*>(TopLevel)->TopPanel = frame;
        widget = frame;
    } else if (auto* label = dynamic_cast<TLabel*>(control)) {
        widget = new QLabel(ToQt(label->Caption()), parent);
    } else if (auto* edit = dynamic_cast<TEdit*>(control)) {
        auto* line = new QLineEdit(parent);
        line->setReadOnly(edit->ReadOnly);
        widget = line;
    } else if (auto* button = dynamic_cast<TButton*>(control)) {
        if (button->ButtonStyle == TButton::Style::Picture) {
            auto* tool = new QToolButton(parent);
            tool->setAutoRaise(true);
            tool->setIcon(ToolbarPicture(button->Picture()));
            tool->setIconSize(QSize(16, 16));
            QObject::connect(tool, &QToolButton::clicked, tool, [this, button] {
                Form.HandleEvent([button] { button->Click(); });
            });
            widget = tool;
        } else {
            auto* push = new QPushButton(parent);
            if (button->ButtonStyle == TButton::Style::Close)
                push->setIcon(push->style()->standardIcon(QStyle::SP_DialogCloseButton));
            QObject::connect(push, &QPushButton::clicked, push, [this, button] {
                Form.HandleEvent([button] { button->Click(); });
            });
            widget = push;
        }
    } else if (auto* group = dynamic_cast<TRadioGroup*>(control)) {
        auto* box = new QGroupBox(ToQt(group->Caption()), parent);
        box->setGeometry(control->Bounds().Left, control->Bounds().Top, control->Bounds().Width,
                         control->Bounds().Height);
        // The longest names need every pixel of the designed width.
        box->setStyleSheet(QStringLiteral("QRadioButton { spacing: 3px; }"));
        auto* scroll = new QScrollArea(box);
        scroll->setFrameShape(QFrame::NoFrame);
        // Focus goes to the items, never to the area that scrolls them.
        scroll->setFocusPolicy(Qt::NoFocus);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setWidget(new QWidget);
        scroll->viewport()->setAutoFillBackground(false);
        scroll->widget()->setAutoFillBackground(false);
        auto* buttons = new QButtonGroup(box);
        MakeRadioItems(box, *group);
        QObject::connect(buttons, &QButtonGroup::idClicked, box, [this, group](int index) {
            Form.HandleEvent([group, index] { group->SetItemIndex(index); });
        });
        widget = box;
    } else if (auto* pane = dynamic_cast<TRichEdit*>(control)) {
        auto* text = new QPlainTextEdit(parent);
        text->viewport()->installEventFilter(new LineHints(text, *pane));
        text->setLineWrapMode(QPlainTextEdit::NoWrap);
        text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        widget = text;
    }
    if (!widget)
        return nullptr;

    widget->setObjectName(ToQt(component.Name()));
    const TBounds& bounds = control->Bounds();
    if (dynamic_cast<TLabel*>(control)) {
        widget->move(bounds.Left, bounds.Top);
        widget->adjustSize();
    } else {
        widget->setGeometry(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
    }
    if (control->OnClick && dynamic_cast<TEdit*>(control))
        BindClicks(*control, widget);
    return widget;
}

void QtFormWidgets::BindClicks(TControl& control, QWidget* widget)
{
    widget->installEventFilter(new ClickForwarder(widget, Form, control));
}

void QtFormWidgets::ApplyTabOrder()
{
    std::vector<TControl*> stops;
    for (TComponent* component : Form.Components()) {
        auto* control = dynamic_cast<TControl*>(component);
        QWidget* widget = control ? WidgetOf(*control) : nullptr;
        if (!widget)
            continue;
        if (control->TabStop())
            stops.push_back(control);
        else if (dynamic_cast<TButton*>(control) &&
                 static_cast<TButton*>(control)->ButtonStyle == TButton::Style::Picture)
            widget->setFocusPolicy(Qt::NoFocus);
        else if (!dynamic_cast<TLabel*>(control) && !dynamic_cast<TPanel*>(control))
            widget->setFocusPolicy(Qt::ClickFocus);
    }
    std::stable_sort(stops.begin(), stops.end(),
                     [](const TControl* a, const TControl* b) { return a->TabOrder < b->TabOrder; });
    auto focusTarget = [this](TControl* control) -> QWidget* {
        QWidget* widget = WidgetOf(*control);
        if (auto* box = qobject_cast<QGroupBox*>(widget)) {
            // The group takes focus through its radio items.
            const auto items = box->findChildren<QRadioButton*>();
            return items.isEmpty() ? widget : static_cast<QWidget*>(items.first());
        }
        widget->setFocusPolicy(Qt::StrongFocus);
        return widget;
    };
    for (std::size_t i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(focusTarget(stops[i - 1]), focusTarget(stops[i]));
}

void QtFormWidgets::Sync(TComponent& component)
{
    auto* control = dynamic_cast<TControl*>(&component);
    QWidget* widget = WidgetOf(component);
    if (!control || !widget)
        return;
    widget->setVisible(control->Visible());
    widget->setToolTip(ToQt(control->Hint()));

    if (auto* edit = dynamic_cast<TEdit*>(control)) {
        auto* line = static_cast<QLineEdit*>(widget);
        const QString text = ToQt(edit->Text());
        if (line->text() != text)
            line->setText(text);
        line->setCursorPosition(0);
        if (edit->SelLength() > 0)
            line->setSelection(static_cast<int>(edit->SelStart()), static_cast<int>(edit->SelLength()));
        ApplyBackground(line, edit->Color());
    } else if (auto* button = dynamic_cast<TButton*>(control)) {
        if (auto* push = qobject_cast<QPushButton*>(widget))
            push->setText(ToQt(button->Caption()));
    } else if (auto* group = dynamic_cast<TRadioGroup*>(control)) {
        auto* box = static_cast<QGroupBox*>(widget);
        if (ItemsDiffer(box, *group)) {
            MakeRadioItems(box, *group);
            ApplyTabOrder();
        }
        const auto items = widget->findChildren<QRadioButton*>();
        const int index = group->ItemIndex();
        for (int i = 0; i < items.size(); ++i)
            items[i]->setChecked(i == index);
        if (index >= 0 && index < items.size())
            box->findChild<QScrollArea*>()->ensureWidgetVisible(items[index], 0, 0);
        if (index < 0 || index >= items.size()) {
            // No item selected: an exclusive group cannot uncheck by itself.
            auto* buttons = items.isEmpty() ? nullptr : items.first()->group();
            if (buttons) {
                buttons->setExclusive(false);
                for (QRadioButton* item : items)
                    item->setChecked(false);
                buttons->setExclusive(true);
            }
        }
    } else if (auto* pane = dynamic_cast<TRichEdit*>(control)) {
        auto* text = static_cast<QPlainTextEdit*>(widget);
        text->setReadOnly(pane->ReadOnly);
        ApplyBackground(text, pane->Color);
        QTextOption option = text->document()->defaultTextOption();
        QList<QTextOption::Tab> tabs;
        const double pixelsPerPoint = text->logicalDpiX() / 72.0;
        for (int points : pane->TabStops())
            tabs.append(QTextOption::Tab(points * pixelsPerPoint, QTextOption::LeftTab));
        option.setTabs(tabs);
        text->document()->setDefaultTextOption(option);
        QString all;
        for (int i = 0; i < pane->Lines.Count(); ++i) {
            if (i > 0)
                all += QLatin1Char('\n');
            all += ToQt(pane->Lines.Get(i));
        }
        if (text->toPlainText() != all) {
            text->setPlainText(all);
            // Follow the newest lines, but keep the names in view.
            text->moveCursor(QTextCursor::End);
            text->moveCursor(QTextCursor::StartOfLine);
        }
    }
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
    std::set<TComponent*> pending;
    pending.swap(Dirty);
    bool reportDrawn = false;
    for (TComponent* component : pending) {
        Sync(*component);
        reportDrawn = reportDrawn || dynamic_cast<TRichEdit*>(component) || dynamic_cast<TRadioGroup*>(component);
    }
    if (reportDrawn && ReportDrawn)
        ReportDrawn();
}

void QtFormWidgets::ShowCentred()
{
    Flush();
    if (!TopLevel->isVisible()) {
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect available = screen->availableGeometry();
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
    for (TComponent* component : Form.Components())
        if (auto* control = dynamic_cast<TControl*>(component))
            if (control->TabStop() && (!first || control->TabOrder < first->TabOrder))
                first = control;
    if (first)
        if (QWidget* widget = WidgetOf(*first))
            widget->setFocus(Qt::TabFocusReason);
}
