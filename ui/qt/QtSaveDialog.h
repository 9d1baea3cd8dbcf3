#pragma once

class QWidget;
class TSaveDialog;

// Runs the save-file dialog with the settings of `dialog`; on confirmation
// stores the chosen path in dialog.FileName and answers true.
bool RunSaveDialog(QWidget* parent, TSaveDialog& dialog);
