#include "ui/qt/ReportPaneWidget.h"

#include "ui/Controls.h"
#include "ui/qt/LineReportDialog.h"
#include "ui/qt/WidgetBackground.h"
#include "ui/qt/base/QtText.h"

#include <QEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextOption>
#include <QToolTip>

namespace {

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

class ReportPaneWidget : public ControlWidget {
public:
    ReportPaneWidget(TRichEdit& pane, QWidget* parent)
        : ControlWidget(pane, new QPlainTextEdit(parent)), Pane(pane), Text(static_cast<QPlainTextEdit*>(Widget()))
    {
        Text->viewport()->installEventFilter(new LineHints(Text, pane));
        Text->setLineWrapMode(QPlainTextEdit::NoWrap);
        Text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        Text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }

    bool DrawsReport() const override { return true; }

protected:
    void SyncKind() override
    {
        Text->setReadOnly(Pane.ReadOnly);
        ApplyBackground(Text, Pane.Color);
        QTextOption option = Text->document()->defaultTextOption();
        QList<QTextOption::Tab> tabs;
        const double pixelsPerPoint = Text->logicalDpiX() / 72.0;
        for (int points : Pane.TabStops())
            tabs.append(QTextOption::Tab(points * pixelsPerPoint, QTextOption::LeftTab));
        option.setTabs(tabs);
        Text->document()->setDefaultTextOption(option);
        QString all;
        for (int i = 0; i < Pane.Lines.Count(); ++i) {
            if (i > 0)
                all += QLatin1Char('\n');
            all += ToQt(Pane.Lines.Get(i));
        }
        if (Text->toPlainText() != all) {
            Text->setPlainText(all);
            // Follow the newest lines, but keep the names in view.
            Text->moveCursor(QTextCursor::End);
            Text->moveCursor(QTextCursor::StartOfLine);
        }
    }

private:
    const TRichEdit& Pane;
    QPlainTextEdit* Text;
};

}  // namespace

std::unique_ptr<ControlWidget> MakeReportPaneWidget(TRichEdit& pane, QWidget* parent, WidgetHost&)
{
    return std::make_unique<ReportPaneWidget>(pane, parent);
}
