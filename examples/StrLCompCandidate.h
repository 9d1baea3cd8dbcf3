/* What the tool expects of a candidate in your own shared library.

   A candidate compares two zero-terminated byte strings over at most MaxLen
   bytes, byte values taken as unsigned (0 to 255), and returns a negative
   number, 0 or a positive number as Str1 sorts before, equal to or after
   Str2; only the sign counts. MaxLen 0 compares nothing and gives 0. A
   string compared with itself gives exactly 0.

   Export it from a shared library under a name that begins with "StrLComp"
   and the tool finds it by itself (--candidates=./libmine.so); give it any
   other name and list it (--candidates=./libmine.so:MyCompare). Four copies
   of one routine named STEM_a to STEM_d are taken as alignment copies of one
   implementation, as the built-in ones are: StrLCompCopies.inc places such
   copies from one assembler macro.

   MaxLen is always below 2^32, and the tool passes it as a whole size_t, so
   a routine that takes a size_t count (as strncmp does) and one that reads
   only the low 32 bits are called alike. */
#ifndef STRLCOMP_CANDIDATE_H
#define STRLCOMP_CANDIDATE_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef int32_t (*StrLCompCandidate)(const char* Str1, const char* Str2, size_t MaxLen);

#ifdef __cplusplus
}
#endif

#endif
