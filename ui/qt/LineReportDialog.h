#pragma once

#include <QString>

class QWidget;

// What a report line says beyond its fields (why a candidate failed), in a
// dialog of its own, where it can be read whole, selected and copied.
void ShowLineReport(QWidget* parent, const QString& line, const QString& report);
