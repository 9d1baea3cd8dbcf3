/* CallWithDirtyMaxLen(function, Str1, Str2, MaxLen) calls the candidate
   with garbage in the upper half of the MaxLen register, as a caller is
   free to leave there: a candidate must look at the low 32 bits only. */

#if defined(__x86_64__)
        .text
        .globl  CallWithDirtyMaxLen
        .type   CallWithDirtyMaxLen, @function
CallWithDirtyMaxLen:
        .cfi_startproc
        movq    %rdi, %rax
        movq    %rsi, %rdi
        movq    %rdx, %rsi
        movl    %ecx, %edx
        movabsq $0xA5A5A5A500000000, %rcx
        orq     %rcx, %rdx
        jmp     *%rax
        .cfi_endproc
        .size   CallWithDirtyMaxLen, . - CallWithDirtyMaxLen
#endif

        .section .note.GNU-stack, "", @progbits
