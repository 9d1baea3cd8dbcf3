#pragma once

#include <string>

// A results block as the tool on another machine wrote it, around the
// given result lines.
inline std::string OtherMachineBlock(const std::string& lines)
{
    return "[12/01/26 09:15:02] Running \"strlcomp-bench\" benchmark version 0.2.0 with compiler settings: "
           "\"A- S- O+\".\r\nOS: \"Debian\". CPU :\"Some CPU, 2000.0 MHz / Intel MMX\".\r\n" +
           lines + "\r\n";
}
