// The executable's fixed version numbers, read back by ReadElfVersionNote
// (platform/ElfVersionNote.h describes the layout). The build passes the
// four parts of the project version as VERSION_MAJOR ... VERSION_BUILD.
//
// The section is allocated, so it lands in a note segment of the program.
// The linker keeps note sections even when it collects unused ones, so the
// stamp survives a link with --gc-sections as well.

    .section .note.strlcomp.version, "a", @note
    .balign 4
    .long 2f - 1f               // owner name size, terminator included
    .long 4f - 3f               // descriptor size
    .long 1                     // note type: fixed version numbers
1:  .asciz "StrLComp"
2:  .balign 4
3:  .long (VERSION_MAJOR << 16) | VERSION_MINOR     // file version, most significant
    .long (VERSION_RELEASE << 16) | VERSION_BUILD   // file version, least significant
    .long (VERSION_MAJOR << 16) | VERSION_MINOR     // product version, most significant
    .long (VERSION_RELEASE << 16) | VERSION_BUILD   // product version, least significant
4:

    .section .note.GNU-stack, "", @progbits
