#pragma once

#include <QIcon>

// The toolbar pictures, drawn here rather than taken from anywhere: each
// icon carries a normal and a disabled image of 16 x 16 pixels.
QIcon SaveReportPicture();
QIcon PrintReportPicture();
