/* CheckedStrLCompCall(candidate, Str1, Str2, MaxLen, check): calls the
   candidate with the callee-saved registers set to check->Fill, then stores
   what they hold, the stack pointer and the flags into check (layout in
   CheckedCall.h), puts its own stack pointer back, clears the direction
   flag and returns the candidate's result. The check's address is kept in a
   thread-local word across the call, since the candidate may have changed
   every register and the stack pointer that would otherwise lead to it. */

#if defined(__x86_64__)

        .section .tbss, "awT", @nobits
        .balign 8
CurrentCheck:
        .zero   8

        .text
        .globl  CheckedStrLCompCall
        .type   CheckedStrLCompCall, @function
CheckedStrLCompCall:
        .cfi_startproc
        pushq   %rbx
        .cfi_adjust_cfa_offset 8
        .cfi_rel_offset %rbx, 0
        pushq   %rbp
        .cfi_adjust_cfa_offset 8
        .cfi_rel_offset %rbp, 0
        pushq   %r12
        .cfi_adjust_cfa_offset 8
        .cfi_rel_offset %r12, 0
        pushq   %r13
        .cfi_adjust_cfa_offset 8
        .cfi_rel_offset %r13, 0
        pushq   %r14
        .cfi_adjust_cfa_offset 8
        .cfi_rel_offset %r14, 0
        pushq   %r15
        .cfi_adjust_cfa_offset 8
        .cfi_rel_offset %r15, 0
        subq    $8, %rsp                /* the call below on a 16-byte boundary */
        .cfi_adjust_cfa_offset 8
        movq    CurrentCheck@gottpoff(%rip), %rax
        movq    %r8, %fs:(%rax)
        movq    %rdi, %r11              /* candidate */
        movq    %rsi, %rdi              /* Str1 */
        movq    %rdx, %rsi              /* Str2 */
        movq    %rcx, %rdx              /* MaxLen */
        movq    %rsp, 96(%r8)           /* StackBefore */
        movq    0(%r8), %rbx
        movq    8(%r8), %rbp
        movq    16(%r8), %r12
        movq    24(%r8), %r13
        movq    32(%r8), %r14
        movq    40(%r8), %r15
        call    *%r11
        movq    CurrentCheck@gottpoff(%rip), %rcx
        movq    %fs:(%rcx), %rcx
        movq    %rsp, 104(%rcx)         /* StackAfter */
        movq    %rbx, 48(%rcx)
        movq    %rbp, 56(%rcx)
        movq    %r12, 64(%rcx)
        movq    %r13, 72(%rcx)
        movq    %r14, 80(%rcx)
        movq    %r15, 88(%rcx)
        movq    96(%rcx), %rsp
        pushfq
        popq    %rdx
        movq    %rdx, 112(%rcx)         /* FlagsAfter */
        cld
        addq    $8, %rsp
        .cfi_adjust_cfa_offset -8
        popq    %r15
        .cfi_adjust_cfa_offset -8
        .cfi_restore %r15
        popq    %r14
        .cfi_adjust_cfa_offset -8
        .cfi_restore %r14
        popq    %r13
        .cfi_adjust_cfa_offset -8
        .cfi_restore %r13
        popq    %r12
        .cfi_adjust_cfa_offset -8
        .cfi_restore %r12
        popq    %rbp
        .cfi_adjust_cfa_offset -8
        .cfi_restore %rbp
        popq    %rbx
        .cfi_adjust_cfa_offset -8
        .cfi_restore %rbx
        ret
        .cfi_endproc
        .size   CheckedStrLCompCall, . - CheckedStrLCompCall

#elif defined(__i386__)

        .section .tbss, "awT", @nobits
        .balign 4
CurrentCheck:
        .zero   4

/* cdecl. After the four saves the arguments lie at 20(%esp) (candidate),
   24 (Str1), 28 (Str2), 32 (MaxLen) and 36 (check); each push of an
   argument moves them 4 bytes further. */
        .text
        .globl  CheckedStrLCompCall
        .type   CheckedStrLCompCall, @function
CheckedStrLCompCall:
        .cfi_startproc
        pushl   %ebp
        .cfi_adjust_cfa_offset 4
        .cfi_rel_offset %ebp, 0
        pushl   %ebx
        .cfi_adjust_cfa_offset 4
        .cfi_rel_offset %ebx, 0
        pushl   %esi
        .cfi_adjust_cfa_offset 4
        .cfi_rel_offset %esi, 0
        pushl   %edi
        .cfi_adjust_cfa_offset 4
        .cfi_rel_offset %edi, 0
        call    1f
1:      popl    %ecx
        addl    $_GLOBAL_OFFSET_TABLE_+(.-1b), %ecx
        movl    CurrentCheck@gotntpoff(%ecx), %ecx
        movl    36(%esp), %eax          /* check */
        movl    %eax, %gs:(%ecx)
        movl    32(%esp), %ecx
        pushl   %ecx                    /* MaxLen */
        .cfi_adjust_cfa_offset 4
        movl    32(%esp), %ecx
        pushl   %ecx                    /* Str2 */
        .cfi_adjust_cfa_offset 4
        movl    32(%esp), %ecx
        pushl   %ecx                    /* Str1 */
        .cfi_adjust_cfa_offset 4
        movl    32(%esp), %edx          /* candidate */
        movl    %esp, 32(%eax)          /* StackBefore */
        movl    0(%eax), %ebx
        movl    4(%eax), %esi
        movl    8(%eax), %edi
        movl    12(%eax), %ebp
        call    *%edx
        call    2f
2:      popl    %ecx
        addl    $_GLOBAL_OFFSET_TABLE_+(.-2b), %ecx
        movl    CurrentCheck@gotntpoff(%ecx), %ecx
        movl    %gs:(%ecx), %ecx
        /* The two pushes of the address above went below the stack
           pointer the candidate returned with, and were popped again. */
        movl    %esp, 36(%ecx)          /* StackAfter */
        movl    %ebx, 16(%ecx)
        movl    %esi, 20(%ecx)
        movl    %edi, 24(%ecx)
        movl    %ebp, 28(%ecx)
        movl    32(%ecx), %esp
        pushfl
        popl    %edx
        movl    %edx, 40(%ecx)          /* FlagsAfter */
        cld
        addl    $12, %esp
        .cfi_adjust_cfa_offset -12
        popl    %edi
        .cfi_adjust_cfa_offset -4
        .cfi_restore %edi
        popl    %esi
        .cfi_adjust_cfa_offset -4
        .cfi_restore %esi
        popl    %ebx
        .cfi_adjust_cfa_offset -4
        .cfi_restore %ebx
        popl    %ebp
        .cfi_adjust_cfa_offset -4
        .cfi_restore %ebp
        ret
        .cfi_endproc
        .size   CheckedStrLCompCall, . - CheckedStrLCompCall

#endif

        .section .note.GNU-stack, "", @progbits
