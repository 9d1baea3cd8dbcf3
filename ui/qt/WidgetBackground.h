#pragma once

#include "ui/Color.h"

class QWidget;

// Paints the widget's text area in the colour, with text that stays
// readable on it.
void ApplyBackground(QWidget* widget, const TColor& color);
