// The window's font, measured on the real widgets: every built-in name and
// every field of the report stand in their columns, and every built-in name
// shows whole in its radio item and in the name fields.
#include "candidates/CandidateTable.h"
#include "candidates/StrLCompFunction.h"
#include "tests/batch/qt/QtFormFixture.h"

#include <QAbstractTextDocumentLayout>
#include <QFontInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextBlock>
#include <QTextLayout>

#include <gtest/gtest.h>

namespace {

class WindowFontTest : public QtFormFixture {
protected:
    void SetUp() override { Start(); }

    QPlainTextEdit* Pane() { return static_cast<QPlainTextEdit*>(view->WidgetOf(form.ReportRichEdit)); }

    // Where each field of the pane's line starts, in pixels from the line's
    // left edge, and where its text ends.
    struct LineLayout {
        std::vector<double> FieldStarts;
        double End = 0;
    };
    LineLayout LayoutOf(int lineIndex)
    {
        const QTextBlock block = Pane()->document()->findBlockByNumber(lineIndex);
        // Asking for the block's place lays it out, shown or not.
        Pane()->document()->documentLayout()->blockBoundingRect(block);
        const QTextLine line = block.layout()->lineAt(0);
        const double left = line.cursorToX(0);
        LineLayout layout{{0.0}, line.naturalTextWidth()};
        const QString text = block.text();
        for (qsizetype at = text.indexOf(QLatin1Char('\t')); at >= 0; at = text.indexOf(QLatin1Char('\t'), at + 1))
            layout.FieldStarts.push_back(line.cursorToX(static_cast<int>(at + 1)) - left);
        return layout;
    }
};

TEST_F(WindowFontTest, TheWindowWearsTheNarrowFaceLoadedFromItsFile)
{
    for (QWidget* widget : {static_cast<QWidget*>(Pane()), view->WidgetOf(form.FunctionNameEdit),
                            view->WidgetOf(form.FunctionSelectionRadioGroup)}) {
        const QFontInfo resolved(widget->font());
        EXPECT_EQ(resolved.family(), "Liberation Sans Narrow") << widget->objectName().toStdString();
        EXPECT_EQ(resolved.pointSize(), 8);
    }
}

TEST_F(WindowFontTest, EveryFieldStartsAtItsTabStopAndALongLoadedNameMovesOnlyItsOwnLine)
{
    const std::string longName = "StrLComp_MyOwnUnrolledSSE2Variant_1_a";
    std::vector<std::string> lines;
    for (const CandidateRow& row : CandidateTable()) {
        const std::string start = row.DisplayName + "\t" + AlignmentDigit(row.Entry) + "\t";
        for (const char* rest : {"Passed", "Failed", "88888\t88888\t88888\t888888", "Failed\t9999\t9999\t9999"})
            lines.push_back(start + rest);
        lines.push_back(start.substr(0, start.size() - 1));  // an "Align Check" line
        if (lines.size() == 5)
            lines.push_back(longName + "\tC\t88888\t88888\t88888\t888888");
    }
    for (const std::string& line : lines)
        form.ReportRichEdit.Lines.Add(line);
    form.Repaint();

    const double pixelsPerPoint = Pane()->logicalDpiX() / 72.0;
    const double stops[] = {0, 100 * pixelsPerPoint, 120 * pixelsPerPoint, 150 * pixelsPerPoint,
                            180 * pixelsPerPoint, 220 * pixelsPerPoint};
    const double paneWidth = Pane()->viewport()->width() - 2 * Pane()->document()->documentMargin();
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
        SCOPED_TRACE(lines[static_cast<std::size_t>(i)]);
        const LineLayout layout = LayoutOf(i);
        if (lines[static_cast<std::size_t>(i)].starts_with(longName)) {
            // Its name runs past the first stop, so its own fields move on.
            EXPECT_GT(layout.FieldStarts[1], stops[2]);
            continue;
        }
        for (std::size_t field = 0; field < layout.FieldStarts.size(); ++field)
            EXPECT_NEAR(layout.FieldStarts[field], stops[field], 0.05) << "field " << field;
        EXPECT_LE(layout.End, paneWidth) << "the last field runs past the pane's edge";
    }
}

TEST_F(WindowFontTest, EveryBuiltInNameShowsWholeInItsRadioItemAndInTheNameFields)
{
    const auto items = view->WidgetOf(form.FunctionSelectionRadioGroup)->findChildren<QRadioButton*>();
    ASSERT_EQ(static_cast<std::size_t>(items.size()), CandidateTable().size());
    for (QRadioButton* item : items)
        EXPECT_LE(item->sizeHint().width(), item->width()) << item->text().toStdString();

    for (TEdit* field : {&form.FunctionNameEdit, &form.AlignFunctionName1Edit, &form.AlignFunctionName2Edit}) {
        auto* line = static_cast<QLineEdit*>(view->WidgetOf(*field));
        // The room for text: inside the frame, less the two pixels that the
        // field keeps clear on either side.
        QStyleOptionFrame frame;
        frame.initFrom(line);
        frame.lineWidth = line->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, line);
        const int room = line->style()->subElementRect(QStyle::SE_LineEditContents, &frame, line).width() - 4;
        for (const std::string& name : CandidateDisplayNames()) {
            field->SetText(name);
            form.Repaint();
            EXPECT_LE(line->fontMetrics().horizontalAdvance(line->text()), room) << field->Name() << ": " << name;
        }
    }
}

}  // namespace
