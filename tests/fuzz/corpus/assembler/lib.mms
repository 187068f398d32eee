; lib: the run-time library. The compiler copies it to address 000C of every
; program; the program's first instruction sets $6E to 000C and its second
; calls the initialization. The entries, offsets from $6E, are called with
; GO $6F,$6E,offset:
;     0  initialization: $6D := #FFFFFFFFFFFF0000, $70 := the ROM's address
;    16  index check: the index $3 lies within $72..$73 (the bounds as SETL
;        leaves them: 16-bit patterns, negative ones as 65536 + bound)
;    64  NaN check: the double $1 is no NaN
;   104  2-byte check: $1 lies within -32768..32767
; A passing check returns with every register unchanged but $6F, the return
; link: it works in $6E and sets it back to 000C. A failed check calls the
; ROM's Fail with its message behind the call; Fail writes the message and
; the address of the failing call on a line of its own and ends the program.

Fail    IS #44                  ; the ROM's report of a failed check

        LOC #C
Init:   SETL $6D,#FFFF
        NORI $6D,$6D,0          ; #FFFFFFFFFFFF0000
        SETH $70,#EE00          ; the input and output routines
        GO $6F,$6F,0

Index:  SLUI $6E,$72,48         ; 16: the lower bound, sign-extended
        SRI $6E,$6E,48
        CMP $6E,$3,$6E
        BN $6E,IndexFail
        SLUI $6E,$73,48         ; the upper bound
        SRI $6E,$6E,48
        CMP $6E,$3,$6E
        BP $6E,IndexFail
        JMP Pass

        LOC #C+64
NaN:    FUN $6E,$1,$1           ; 64: 1 for a NaN
        BNZ $6E,NaNFail
Pass:   SETL $6E,#000C
        GO $6F,$6F,0

Range:  SRI $6E,$1,15           ; -1 or 0 within the INTEGER range
        ADDUI $6E,$6E,1
        SRUI $6E,$6E,1
        BNZ $6E,RangeFail
        JMP Pass

        LOC #C+104
        JMP Range               ; 104

IndexFail: GO $71,$70,Fail
        TEXT 13,10,"index out of range at "
NaNFail: GO $71,$70,Fail
        TEXT 13,10,"NaN value at "
RangeFail: GO $71,$70,Fail
        TEXT 13,10,"INTEGER overflow at "
