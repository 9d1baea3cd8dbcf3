/* The candidate that returns at once: counting the workload with it gives
   the cost of the loop around the calls and of the indirect call itself,
   which every other candidate's count includes. Two instructions, the same
   on both processors, so that the net cost of a call can be read exactly. */
        .text
        .globl  StrLCompReturnAtOnce
        .type   StrLCompReturnAtOnce, @function
        .p2align 4
StrLCompReturnAtOnce:
        .cfi_startproc
        xorl    %eax, %eax
        ret
        .cfi_endproc
        .size   StrLCompReturnAtOnce, .-StrLCompReturnAtOnce

        .section .note.GNU-stack, "", @progbits
