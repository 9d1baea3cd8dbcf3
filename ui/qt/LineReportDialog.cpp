/*
 * Builds a modal dialog around one report line and its longer text, and returns when the user
 * closes it. The dialog lives on the stack and owns its widgets, so nothing remains afterwards.
 */
#include "ui/qt/LineReportDialog.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

void ShowLineReport(QWidget* parent, const QString& line, const QString& report)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("Report line"));
    auto* layout = new QVBoxLayout(&dialog);
    // Only the heading's copy changes: each tab becomes three spaces, so "a", tab, "b" reads "a
    // b".
    QString shownLine = line;
    shownLine.replace(QLatin1Char('\t'), QStringLiteral("   "));
    auto* heading = new QLabel(shownLine, &dialog);
    heading->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(heading);
    // Read-only, but selectable and copyable like any text.
    auto* text = new QPlainTextEdit(report, &dialog);
    text->setReadOnly(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    text->setMinimumSize(560, 160);
    layout->addWidget(text);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
    QPushButton* copy = buttons->addButton(QStringLiteral("Copy"), QDialogButtonBox::ActionRole);
    // Copies the whole report, whatever part is selected. The button's ActionRole leaves the
    // dialog open, while Close carries the reject role and ends it.
    QObject::connect(copy, &QPushButton::clicked, &dialog, [report] { QApplication::clipboard()->setText(report); });
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    dialog.exec();
}
