/*
 * Carries the settings of a TOpenDialog into a Qt file dialog, runs it modally and writes the
 * chosen path back. A cancelled dialog leaves FileName as it was.
 */
#include "ui/qt/QtOpenDialog.h"

#include "ui/Controls.h"
#include "ui/qt/QtFileFilters.h"

#include <QDir>
#include <QFileDialog>

bool RunOpenDialog(QWidget* parent, TOpenDialog& dialog)
{
    QFileDialog box(parent, QString::fromLocal8Bit(dialog.Title.c_str()));
    box.setAcceptMode(QFileDialog::AcceptOpen);
    box.setFileMode(dialog.MustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    box.setOption(QFileDialog::DontUseNativeDialog, true);
    if (!dialog.NameLabel.empty())
        box.setLabelText(QFileDialog::FileName, QString::fromLocal8Bit(dialog.NameLabel.c_str()));
    box.setNameFilters(QtFilters(dialog.Filter));
    if (!dialog.InitialDir.empty())
        box.setDirectory(QString::fromLocal8Bit(dialog.InitialDir.c_str()));
    if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty())
        return false;
    // Qt separates paths with "/"; the platform's own separator and 8-bit encoding are restored
    // for the caller, mirroring the conversions on the way in.
    dialog.FileName = QDir::toNativeSeparators(box.selectedFiles().first()).toLocal8Bit().toStdString();
    return true;
}
