#pragma once

#include <string>

// The two lines that open each block of a results file: when, with which
// build and on which machine the batch ran. `batchWord` is "benchmark" or
// "validation".
std::string ResultsHeaderLine1(const std::string& date, const std::string& time, const std::string& executableName,
                               const std::string& batchWord, const std::string& programVersion,
                               const std::string& compilerSettings);
std::string ResultsHeaderLine2(const std::string& osName, const std::string& cpuDescription,
                               const std::string& vendorFeatures);
