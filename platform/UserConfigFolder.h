#pragma once

#include <string>

// Where this user's settings of the program live: $XDG_CONFIG_HOME when it
// names an absolute folder, otherwise .config in the home folder (from
// $HOME, or the user database when that is unset). Empty when no home
// folder is known.
std::string UserConfigFolder();
