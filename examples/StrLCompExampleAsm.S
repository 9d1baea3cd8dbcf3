/* The assembly candidate of the example library: a byte loop, placed as
   four copies at four code alignments (StrLCompExampleAsm_a to _d). */
#include "StrLCompCopies.inc"

#if defined(__x86_64__)

/* rdi = Str1, rsi = Str2, edx = MaxLen. */
        .macro EXAMPLE_BODY
        xorl    %eax, %eax
        movl    %edx, %ecx
        testl   %ecx, %ecx
        jz      2f
1:      movzbl  (%rdi), %eax
        movzbl  (%rsi), %edx
        subl    %edx, %eax              /* the difference of the pair */
        jnz     2f
        testl   %edx, %edx              /* both at their terminator */
        jz      2f
        incq    %rdi
        incq    %rsi
        decl    %ecx
        jnz     1b
2:      ret
        .endm

#elif defined(__i386__)

/* cdecl: after the two saves, Str1 at 12(%esp), Str2 at 16, MaxLen at 20. */
        .macro EXAMPLE_BODY
        pushl   %esi
        .cfi_adjust_cfa_offset 4
        .cfi_rel_offset %esi, 0
        pushl   %edi
        .cfi_adjust_cfa_offset 4
        .cfi_rel_offset %edi, 0
        movl    12(%esp), %esi
        movl    16(%esp), %edi
        movl    20(%esp), %ecx
        xorl    %eax, %eax
        testl   %ecx, %ecx
        jz      2f
1:      movzbl  (%esi), %eax
        movzbl  (%edi), %edx
        subl    %edx, %eax              /* the difference of the pair */
        jnz     2f
        testl   %edx, %edx              /* both at their terminator */
        jz      2f
        incl    %esi
        incl    %edi
        decl    %ecx
        jnz     1b
2:      popl    %edi
        .cfi_adjust_cfa_offset -4
        .cfi_restore %edi
        popl    %esi
        .cfi_adjust_cfa_offset -4
        .cfi_restore %esi
        ret
        .endm

#endif

        .text
        CANDIDATE_FOUR_COPIES StrLCompExampleAsm, 0, 4, 8, 12, EXAMPLE_BODY

        .section .note.GNU-stack, "", @progbits
