/* Candidates that fault on purpose, each in its own way, with the same
   signature as the real ones. */

        .text

        .globl  ReadingCandidate
        .type   ReadingCandidate, @function
        .globl  IllegalInstructionCandidate
        .type   IllegalInstructionCandidate, @function
        .globl  DividingByZeroCandidate
        .type   DividingByZeroCandidate, @function
        .globl  StackExhaustingCandidate
        .type   StackExhaustingCandidate, @function

#if defined(__x86_64__)

ReadingCandidate:
        .cfi_startproc
        movzbl  (%rdi), %eax
        ret
        .cfi_endproc
        .size   ReadingCandidate, . - ReadingCandidate

#elif defined(__i386__)

ReadingCandidate:
        .cfi_startproc
        movl    4(%esp), %eax
        movzbl  (%eax), %eax
        ret
        .cfi_endproc
        .size   ReadingCandidate, . - ReadingCandidate

#else
#error "x86-64 or i386 only"
#endif

DividingByZeroCandidate:
        .cfi_startproc
        xorl    %ecx, %ecx
        xorl    %edx, %edx
        divl    %ecx
        ret
        .cfi_endproc
        .size   DividingByZeroCandidate, . - DividingByZeroCandidate

IllegalInstructionCandidate:
        .cfi_startproc
        ud2
        .cfi_endproc
        .size   IllegalInstructionCandidate, . - IllegalInstructionCandidate

/* Pushes until the stack runs out. */
StackExhaustingCandidate:
        .cfi_startproc
1:      push    $0
        jmp     1b
        .cfi_endproc
        .size   StackExhaustingCandidate, . - StackExhaustingCandidate

        .section .note.GNU-stack,"",@progbits
