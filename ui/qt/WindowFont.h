#pragma once

// Makes the window's font the application's font: an 8-point sans-serif
// face, as the window is designed for. Charts drawn without a window use
// it too, so that they look like the program's own.
void UseWindowFont();
