#pragma once

#include <QIcon>
#include <QImage>
#include <string>

// The program's icon for the desktop: two byte strings side by side, equal
// up to the byte where they differ, and a timing bar below. One drawing,
// given as the scalable picture and painted at any pixel size, so that the
// icon theme's sizes all show the same thing.
std::string AppIconSvg();
QImage AppIconImage(int pixels);
// The window's icon: the installed one, and where the program runs from
// its build folder, the same drawing painted here.
QIcon AppIcon();
