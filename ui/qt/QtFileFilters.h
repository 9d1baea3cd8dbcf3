#pragma once

#include <QStringList>

#include <string>

// A file dialog's "Description|pattern" pairs as Qt's name filters.
QStringList QtFilters(const std::string& filter);
