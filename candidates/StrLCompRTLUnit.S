/* The reference copies: the bounded comparison done with the processor's
   string instructions. The whole of Str2 (up to MaxLen bytes) is scanned
   for its terminator first, then that many pairs are compared, and the
   result is the difference of the last compared bytes. */

#include "CandidateCopy.inc"

#if defined(__x86_64__)

/* rdi = Str1, rsi = Str2, edx = MaxLen (the upper half of rdx is not ours). */
        .macro STRLCOMP_RTL_BODY
        xorl    %eax, %eax              /* result 0, and the byte the scan looks for */
        movl    %edx, %ecx              /* count = MaxLen, zero-extended into rcx */
        testl   %ecx, %ecx
        jz      1f
        movq    %rdi, %r8               /* keep Str1 */
        movq    %rsi, %rdi
        repne scasb                     /* scan Str2 for its terminator */
        subl    %ecx, %edx              /* L = MaxLen - count left */
        movl    %edx, %ecx
        movq    %rsi, %rdi              /* Str2 */
        movq    %r8, %rsi               /* Str1 */
        repe cmpsb                      /* compare at most L pairs */
        movzbl  -1(%rsi), %eax
        movzbl  -1(%rdi), %edx
        subl    %edx, %eax
1:      ret
        .endm

#elif defined(__i386__)

/* cdecl: after the two saves, Str1 at 12(%esp), Str2 at 16, MaxLen at 20. */
        .macro STRLCOMP_RTL_BODY
        pushl   %edi
        .cfi_adjust_cfa_offset 4
        .cfi_rel_offset %edi, 0
        pushl   %esi
        .cfi_adjust_cfa_offset 4
        .cfi_rel_offset %esi, 0
        xorl    %eax, %eax              /* result 0, and the byte the scan looks for */
        movl    16(%esp), %edx          /* Str2 */
        movl    20(%esp), %ecx          /* count = MaxLen */
        testl   %ecx, %ecx
        jz      1f
        movl    %edx, %edi
        repne scasb                     /* scan Str2 for its terminator */
        subl    20(%esp), %ecx
        negl    %ecx                    /* L = MaxLen - count left */
        movl    %edx, %edi              /* Str2 */
        movl    12(%esp), %esi          /* Str1 */
        repe cmpsb                      /* compare at most L pairs */
        movzbl  -1(%esi), %eax
        movzbl  -1(%edi), %edx
        subl    %edx, %eax
1:      popl    %esi
        .cfi_adjust_cfa_offset -4
        .cfi_restore %esi
        popl    %edi
        .cfi_adjust_cfa_offset -4
        .cfi_restore %edi
        ret
        .endm

#else
#error "The candidates are written for x86-64 and i386 only"
#endif

        .section .text.StrLCompRTLUnit, "ax", @progbits
        .balign 16

        CANDIDATE_COPY StrLCompRTL_a, 12, STRLCOMP_RTL_BODY
        CANDIDATE_COPY StrLCompRTL_b, 4, STRLCOMP_RTL_BODY
        CANDIDATE_COPY StrLCompRTL_c, 0, STRLCOMP_RTL_BODY
        CANDIDATE_COPY StrLCompRTL_d, 8, STRLCOMP_RTL_BODY

        .section .note.GNU-stack, "", @progbits
