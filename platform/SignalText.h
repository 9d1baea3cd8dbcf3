#pragma once

#include <cstring>
#include <string>

// "signal 11, Segmentation fault": a signal's number and the system's
// description of it, as messages name what ended or stopped a run.
inline std::string SignalText(int signalNumber)
{
    const char* description = strsignal(signalNumber);
    return "signal " + std::to_string(signalNumber) + (description ? std::string(", ") + description : "");
}
