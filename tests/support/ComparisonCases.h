/*
 * Holds a fixed table of string comparisons, each row pairing two strings and a length bound with
 * the exact value expected. That value is the difference of the first two unequal bytes, or 0 when
 * no difference lies within the bound. The end of a string counts as a byte of 0, so a proper
 * prefix orders before the longer string. Being inline, the table is one object however many test
 * files include it.
 */
#pragma once

#include <cstdint>
#include <string>

// One table of comparisons with the reference comparison's exact value,
// shared by the tests of the reference and of every candidate copy (those
// that return values return the same; the others only its sign).
struct ComparisonCase {
    const char* Name;
    std::string Str1;
    std::string Str2;  // ignored when SamePointer
    // Unsigned over the full 32 bits. The rows from 2^31 up are there because such a bound turns
    // negative when it is taken as a signed int: 0xFFFFFFFF becomes -1.
    uint32_t MaxLen;
    // Both bytes count as 0 to 255, so the value lies between -255 and 255. For \xAF against \x7D
    // it is 175 - 125 = 50; signed bytes would give -81 - 125 = -206.
    int32_t Reference; // the reference comparison's value
    bool SamePointer = false;
};

inline const ComparisonCase ComparisonCases[] = {
    {"MaxLen 0, first bytes differ", "A", "B", 0, 0},
    {"MaxLen 0, empty against text", "", "R", 0, 0},
    {"empty strings, MaxLen 1", "", "", 1, 0},
    {"empty strings, MaxLen 2", "", "", 2, 0},
    {"Str1 empty, MaxLen 1", "", "R", 1, -82},
    {"Str1 empty, MaxLen 2", "", "R", 2, -82},
    {"Str2 empty, MaxLen 1", "R", "", 1, 82},
    {"Str2 empty, MaxLen 2", "R", "", 2, 82},
    {"no case folding a/A, MaxLen 1", "a", "A", 1, 32},
    {"no case folding a/A, MaxLen 2", "a", "A", 2, 32},
    {"no case folding A/a", "A", "a", 2, -32},
    {"difference beyond MaxLen", "Ab", "AB", 1, 0},
    {"difference within MaxLen", "Ab", "AB", 2, 32},
    {"Str1 is a proper prefix", "A", "AB", 2, -66},
    {"Str2 is a proper prefix", "Ab", "A", 2, 98},
    {"Str2 is a prefix beyond MaxLen", "Ab", "A", 1, 0},
    {"first byte decides", "Zb", "AB", 1, 25},
    {"high byte against low byte", "\xAF", "\x7D", 1, 50},
    {"low byte against high byte", "x\x7D", "x\xAF", 5, -50},
    {"extreme bytes", "\xFF", "\x01", 1, 254},
    {"extreme bytes reversed", "\x01", "\xFF", 1, -254},
    {"Str1 ends first, long bound", "ab", "abc", 5, -99},
    {"Str2 ends first, long bound", "abc", "ab", 5, 99},
    {"equal strings, MaxLen beyond both", "equal", "equal", 100, 0},
    {"equal over MaxLen, no terminator within", "abcdef", "abcxyz", 3, 0},
    {"differ at the last byte of MaxLen", "abcdef", "abcxyz", 4, 'd' - 'x'},
    {"MaxLen 2^31", "abc", "abd", 0x80000000u, -1},
    {"MaxLen 2^32-1, equal", "unbounded", "unbounded", 0xFFFFFFFFu, 0},
    {"MaxLen 2^32-1, differ", "unbounded", "unbounder", 0xFFFFFFFFu, 'd' - 'r'},
    {"MaxLen 2^32-1, Str2 shorter", "abc", "ab", 0xFFFFFFFFu, 'c'},
    {"same pointer, MaxLen 1", "same", "", 1, 0, true},
    {"same pointer, MaxLen beyond the string", "same", "", 100, 0, true},
    {"same pointer, MaxLen 2^32-1", "same", "", 0xFFFFFFFFu, 0, true},
    {"same pointer, empty string", "", "", 7, 0, true},
    {"MaxLen 0, Str1 orders after", "R", "A", 0, 0},
    {"no case folding A/a, MaxLen 1", "A", "a", 1, -32},
    {"high byte after a common prefix", "x\xAF", "x\x7D", 5, 50},
    {"equal strings, MaxLen beyond both (short)", "abc", "abc", 100, 0},
    {"MaxLen 2^32-1, last byte decides", "abc", "abd", 0xFFFFFFFFu, -1},
    {"MaxLen 2^32-1, Str2 is a prefix", "abcd", "abc", 0xFFFFFFFFu, 'd'},
    {"largest positive difference", "\xFF", "", 1, 255},
    {"largest negative difference", "", "\xFF", 1, -255},
};
