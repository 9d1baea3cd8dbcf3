#pragma once

#include <string>
#include <vector>

// Prints the lines as one job on the system's default printer, page after
// page within each page's printable area. The title names the job in the
// queue and is not printed. Throws Exception when there is no printer.
void PrintLinesOnDefaultPrinter(const std::string& jobTitle, const std::vector<std::string>& lines);
