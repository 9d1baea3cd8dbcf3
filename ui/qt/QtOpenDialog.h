#pragma once

class QWidget;
class TOpenDialog;

// Runs the open-file dialog with the settings of `dialog`; when the user
// chose a file (an existing one unless dialog.MustExist is false), stores
// its path in dialog.FileName and answers true.
bool RunOpenDialog(QWidget* parent, TOpenDialog& dialog);
