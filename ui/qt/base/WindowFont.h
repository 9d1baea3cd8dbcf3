#pragma once

// Makes the window's font the application's font: an 8-point narrow
// sans-serif face, whose widths come close to those the window's fields,
// radio items and report columns were laid out for. It is loaded from its
// file, so that the system's font matching cannot put a wider face in its
// place; where the file is missing, the system's sans-serif face stands in.
// Charts drawn without a window and the printout use it too, so that they
// look like the program's own.
void UseWindowFont();
