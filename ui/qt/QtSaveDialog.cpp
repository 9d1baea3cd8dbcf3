/*
 * Carries the settings of a TSaveDialog into a Qt file dialog and runs it modally. On acceptance
 * both the path and the chosen filter go back; a cancel changes neither.
 */
#include "ui/qt/QtSaveDialog.h"

#include "ui/Controls.h"
#include "ui/qt/QtFileFilters.h"

#include <QDir>
#include <QFileDialog>

bool RunSaveDialog(QWidget* parent, TSaveDialog& dialog)
{
    QFileDialog box(parent);
    box.setAcceptMode(QFileDialog::AcceptSave);
    box.setFileMode(QFileDialog::AnyFile);
    box.setOption(QFileDialog::DontConfirmOverwrite, !dialog.OverwritePrompt);
    box.setOption(QFileDialog::DontUseNativeDialog, true);
    box.setSizeGripEnabled(dialog.EnableSizing);
    const QStringList filters = QtFilters(dialog.Filter);
    box.setNameFilters(filters);
    // FilterIndex counts from 1, so 2 selects filters[1]. A value out of range leaves Qt's own
    // choice.
    if (dialog.FilterIndex >= 1 && dialog.FilterIndex <= filters.size())
        box.selectNameFilter(filters[dialog.FilterIndex - 1]);
    box.setDefaultSuffix(QString::fromLatin1(dialog.DefaultExt.c_str()));
    if (!dialog.InitialDir.empty())
        box.setDirectory(QString::fromLocal8Bit(dialog.InitialDir.c_str()));
    box.selectFile(QString::fromLocal8Bit(dialog.FileName.c_str()));
    if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty())
        return false;
    dialog.FileName = QDir::toNativeSeparators(box.selectedFiles().first()).toLocal8Bit().toStdString();
    // Back to counting from 1; a filter not found gives -1 + 1 = 0, which the range check above
    // ignores next time.
    dialog.FilterIndex = static_cast<int>(filters.indexOf(box.selectedNameFilter())) + 1;
    return true;
}
