/* A candidate whose every call costs a known number of instructions: a
   fixed part, then ten per byte pair that neither differs nor ends the
   strings, and four (a difference) or six (both at their terminator) for
   the pair that ends the loop. The counting tests work out each call's
   count from the strings alone. */
        .text
        .globl  StrLCompKnownCount
        .type   StrLCompKnownCount, @function
        .p2align 4
StrLCompKnownCount:
        .cfi_startproc
#if defined(__x86_64__)
        xorl    %eax, %eax
        testq   %rdx, %rdx
        jz      2f
1:      movzbl  (%rdi), %eax
        movzbl  (%rsi), %ecx
        subl    %ecx, %eax
        jnz     2f
        testl   %ecx, %ecx
        jz      2f
        incq    %rdi
        incq    %rsi
        decq    %rdx
        jnz     1b
2:      ret
#elif defined(__i386__)
        pushl   %esi
        .cfi_adjust_cfa_offset 4
        .cfi_rel_offset %esi, 0
        pushl   %edi
        .cfi_adjust_cfa_offset 4
        .cfi_rel_offset %edi, 0
        movl    12(%esp), %esi
        movl    16(%esp), %edi
        movl    20(%esp), %edx
        xorl    %eax, %eax
        testl   %edx, %edx
        jz      2f
1:      movzbl  (%esi), %eax
        movzbl  (%edi), %ecx
        subl    %ecx, %eax
        jnz     2f
        testl   %ecx, %ecx
        jz      2f
        incl    %esi
        incl    %edi
        decl    %edx
        jnz     1b
2:      popl    %edi
        .cfi_adjust_cfa_offset -4
        .cfi_restore %edi
        popl    %esi
        .cfi_adjust_cfa_offset -4
        .cfi_restore %esi
        ret
#endif
        .cfi_endproc
        .size   StrLCompKnownCount, .-StrLCompKnownCount

        .section .note.GNU-stack, "", @progbits
