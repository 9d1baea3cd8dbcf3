/* Candidates that fault on purpose at their first instruction, each in
   another way, whatever strings they are given. The addresses lie in the
   first page, which is never mapped, and the same instructions serve the
   x86-64 and the i386 build. */

        .text

        .globl  FaultByInvalidRead
        .type   FaultByInvalidRead, @function
FaultByInvalidRead:
        .cfi_startproc
        movzbl  0x10, %eax
        ret
        .cfi_endproc
        .size   FaultByInvalidRead, . - FaultByInvalidRead

        .globl  FaultByInvalidWrite
        .type   FaultByInvalidWrite, @function
FaultByInvalidWrite:
        .cfi_startproc
        movb    $0, 0x10
        xorl    %eax, %eax
        ret
        .cfi_endproc
        .size   FaultByInvalidWrite, . - FaultByInvalidWrite

        .globl  FaultByIllegalInstruction
        .type   FaultByIllegalInstruction, @function
FaultByIllegalInstruction:
        .cfi_startproc
        ud2
        .cfi_endproc
        .size   FaultByIllegalInstruction, . - FaultByIllegalInstruction

        .globl  FaultByDivision
        .type   FaultByDivision, @function
FaultByDivision:
        .cfi_startproc
        xorl    %ecx, %ecx
        xorl    %edx, %edx
        movl    $1, %eax
        divl    %ecx
        ret
        .cfi_endproc
        .size   FaultByDivision, . - FaultByDivision

        .section .note.GNU-stack,"",@progbits
