#pragma once

#include <cstdint>
#include <string>

// Where an address of code lies, for a person reading a fault report:
// "libname.so+0x1A2B" (the file's name without its folders and the offset
// from the start of its mapping, which is what a disassembly of the file
// shows), followed by " (Symbol+0x1F)" when the loader knows the exported
// function around it. An address that no loaded file holds is given as it
// is, "0x7F001234".
std::string DescribeCodeAddress(std::uintptr_t address);
