#pragma once

class QWidget;

// Places a second window of the program beside the main window, on the
// side where the screen has room for it, and otherwise centred on the
// main window; never where the window manager would drop it, at the
// screen's corner over the main window.
void PlaceBesideOrCentred(QWidget& window, const QWidget& main);
