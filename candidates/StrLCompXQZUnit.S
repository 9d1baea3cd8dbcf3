/* The byte loop (PAS_1) and the pointer-difference loop (IA32_1).

   The byte loop walks Str1 with one running position and reaches Str2 by
   the constant distance between them, reading both bytes at every step; it
   tests Str2's byte for the terminator before it compares, so when Str2
   ends first the result is Str1's byte itself.

   The pointer-difference loop walks Str2 and reaches Str1 by the distance.
   It leaves at once when both arguments are the same string, and turns the
   borrow of the deciding comparison into -1 or +1 without a branch. */

#include "CandidateCopy.inc"

#if defined(__x86_64__)

/* rdi = Str1, rsi = Str2, edx = MaxLen (the upper half of rdx is not ours). */
        .macro STRLCOMP_PAS_1_BODY
        movl    %edx, %edx              /* MaxLen alone, zero-extended */
        addq    %rdi, %rdx              /* end = Str1 + MaxLen */
        subq    %rdi, %rsi              /* distance = Str2 - Str1 */
        xorl    %eax, %eax
        cmpq    %rdx, %rdi
        je      2f
1:      movzbl  (%rdi,%rsi), %ecx       /* b2 */
        movzbl  (%rdi), %eax            /* b1 */
        testl   %ecx, %ecx
        jz      3f
        cmpl    %ecx, %eax
        jne     3f
        incq    %rdi
        cmpq    %rdx, %rdi
        jne     1b
3:      subl    %ecx, %eax              /* 0 when the bound was reached: b1 = b2 */
2:      ret
        .endm

        .macro STRLCOMP_IA32_1_BODY
        xorl    %eax, %eax
        subq    %rsi, %rdi              /* distance = Str1 - Str2 */
        jz      2f
        movl    %edx, %edx              /* MaxLen alone, zero-extended */
        addq    %rsi, %rdx              /* end = Str2 + MaxLen */
1:      cmpq    %rdx, %rsi
        je      2f
        movzbl  (%rsi,%rdi), %ecx       /* b1 */
        cmpb    (%rsi), %cl             /* against b2, unsigned */
        jne     3f
        incq    %rsi
        testb   %cl, %cl
        jnz     1b
2:      ret
3:      sbbl    %eax, %eax              /* -1 when b1 < b2, else 0 */
        orl     $1, %eax
        ret
        .endm

#elif defined(__i386__)

/* cdecl: after the two saves, Str1 at 12(%esp), Str2 at 16, MaxLen at 20. */
        .macro SAVE_ESI_EBX
        pushl   %esi
        .cfi_adjust_cfa_offset 4
        .cfi_rel_offset %esi, 0
        pushl   %ebx
        .cfi_adjust_cfa_offset 4
        .cfi_rel_offset %ebx, 0
        .endm

        .macro RESTORE_EBX_ESI_AND_RETURN
        popl    %ebx
        .cfi_adjust_cfa_offset -4
        .cfi_restore %ebx
        popl    %esi
        .cfi_adjust_cfa_offset -4
        .cfi_restore %esi
        ret
        .endm

        .macro STRLCOMP_PAS_1_BODY
        SAVE_ESI_EBX
        movl    12(%esp), %edx          /* running position = Str1 */
        movl    16(%esp), %ebx
        subl    %edx, %ebx              /* distance = Str2 - Str1 */
        movl    20(%esp), %esi
        addl    %edx, %esi              /* end = Str1 + MaxLen */
        xorl    %eax, %eax
        cmpl    %esi, %edx
        je      2f
1:      movzbl  (%edx,%ebx), %ecx       /* b2 */
        movzbl  (%edx), %eax            /* b1 */
        testl   %ecx, %ecx
        jz      3f
        cmpl    %ecx, %eax
        jne     3f
        incl    %edx
        cmpl    %esi, %edx
        jne     1b
3:      subl    %ecx, %eax              /* 0 when the bound was reached: b1 = b2 */
2:      RESTORE_EBX_ESI_AND_RETURN
        .endm

        .macro STRLCOMP_IA32_1_BODY
        SAVE_ESI_EBX
        xorl    %eax, %eax
        movl    16(%esp), %edx          /* running pointer = Str2 */
        movl    12(%esp), %ebx
        subl    %edx, %ebx              /* distance = Str1 - Str2 */
        jz      2f
        movl    20(%esp), %esi
        addl    %edx, %esi              /* end = Str2 + MaxLen */
1:      cmpl    %esi, %edx
        je      2f
        movzbl  (%edx,%ebx), %ecx       /* b1 */
        cmpb    (%edx), %cl             /* against b2, unsigned */
        jne     3f
        incl    %edx
        testb   %cl, %cl
        jnz     1b
2:      .cfi_remember_state
        RESTORE_EBX_ESI_AND_RETURN
        .cfi_restore_state
3:      sbbl    %eax, %eax              /* -1 when b1 < b2, else 0 */
        orl     $1, %eax
        RESTORE_EBX_ESI_AND_RETURN
        .endm

#else
#error "The candidates are written for x86-64 and i386 only"
#endif

        .section .text.StrLCompXQZUnit, "ax", @progbits
        .balign 16

        CANDIDATE_COPY StrLComp_XQZ_PAS_1_a, 0, STRLCOMP_PAS_1_BODY
        CANDIDATE_COPY StrLComp_XQZ_PAS_1_b, 4, STRLCOMP_PAS_1_BODY
        CANDIDATE_COPY StrLComp_XQZ_PAS_1_c, 8, STRLCOMP_PAS_1_BODY
        CANDIDATE_COPY StrLComp_XQZ_PAS_1_d, 12, STRLCOMP_PAS_1_BODY
        CANDIDATE_COPY StrLComp_XQZ_IA32_1_a, 12, STRLCOMP_IA32_1_BODY
        CANDIDATE_COPY StrLComp_XQZ_IA32_1_b, 0, STRLCOMP_IA32_1_BODY
        CANDIDATE_COPY StrLComp_XQZ_IA32_1_c, 4, STRLCOMP_IA32_1_BODY
        CANDIDATE_COPY StrLComp_XQZ_IA32_1_d, 8, STRLCOMP_IA32_1_BODY

        .section .note.GNU-stack, "", @progbits
