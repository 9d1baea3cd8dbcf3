/* The correct byte loop, called so that the first register a callee must
   preserve comes back changed, or so that the direction flag is left set. */

#if defined(__x86_64__)
        .text
        .globl  ClobbersFirstCalleeSaved
        .type   ClobbersFirstCalleeSaved, @function
ClobbersFirstCalleeSaved:
        xorl    %ebx, %ebx
        jmp     CorrectByteLoop@PLT
        .size   ClobbersFirstCalleeSaved, . - ClobbersFirstCalleeSaved

        .globl  LeavesDirectionFlagSet
        .type   LeavesDirectionFlagSet, @function
LeavesDirectionFlagSet:
        subq    $8, %rsp
        call    CorrectByteLoop@PLT
        addq    $8, %rsp
        std
        ret
        .size   LeavesDirectionFlagSet, . - LeavesDirectionFlagSet

#elif defined(__i386__)
        .text
        .globl  ClobbersFirstCalleeSaved
        .type   ClobbersFirstCalleeSaved, @function
ClobbersFirstCalleeSaved:
        xorl    %ebx, %ebx
        jmp     CorrectByteLoop
        .size   ClobbersFirstCalleeSaved, . - ClobbersFirstCalleeSaved

        .globl  LeavesDirectionFlagSet
        .type   LeavesDirectionFlagSet, @function
LeavesDirectionFlagSet:
        movl    12(%esp), %eax
        pushl   %eax
        movl    12(%esp), %eax
        pushl   %eax
        movl    12(%esp), %eax
        pushl   %eax
        call    CorrectByteLoop
        addl    $12, %esp
        std
        ret
        .size   LeavesDirectionFlagSet, . - LeavesDirectionFlagSet
#endif

        .section .note.GNU-stack, "", @progbits
