#pragma once

#include <QIcon>

// The toolbar pictures, drawn here rather than taken from anywhere: each
// icon carries a normal and a disabled image of 16 x 16 pixels.
#include <string>

// The picture of that name ("SaveReport", "PrintReport", "ExportResults",
// "Chart", "LoadCandidates", "Duel"); a null icon for a name that has none.
QIcon ToolbarPicture(const std::string& name);
