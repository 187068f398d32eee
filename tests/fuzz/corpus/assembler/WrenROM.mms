; WrenROM: the input and output routines, in the ROM at #EE00000000000000.
; Compiled programs call them with GO $6F,$70,offset while $70 holds the
; ROM's first address; the value travels in $71, the routine returns
; through $6F.
;
; Offset  Routine
;   16    write $71 as an integer          36  write the character $71
;   20    read an integer line into $71    40  read one key into $71
;   24    write $71 as a double            44  write $71 as TRUE or FALSE
;   28    write $71 in hexadecimal         48  write the text behind the call
;   32    read a double line into $71      52  end the line
; Fail (offset #44) reports a failed check of the run-time library.
;
; Registers: the routines change $F0 to $FE (their scratch registers) and,
; after reading, $71. They return with GO $F0,$6F,0, so $6F keeps the
; link; all other registers come back unchanged. (Saving and restoring the scratch registers as well would not
; fit the ROM's 256 units.) The system RAM from #EA00000000000000 holds the
; line read and the digits written.

base    IS #EE00000000000000
L       IS $F0          ; link of the inner calls
a       IS $F1          ; double
b       IS $F2          ; number base; digits the scanner dropped
c       IS $F3          ; digit count
ch      IS $F4          ; character
f       IS $F5          ; the number's sign: 1 or -1
p       IS $F6          ; pointer
q       IS $F7          ; scratch
s       IS $F8          ; the sign SD read: 1 or -1
t       IS $F9          ; scratch
v       IS $FA          ; integer, negated: -2^63 has a negated form, 2^63 none
w       IS $FB          ; 10.0; the digits while the exponent is scanned
x       IS $FC          ; decimal exponent
n       IS $FD          ; link of Next
k       IS $FE          ; link of SD and Digs

        LOC base
        BYTE "0123456789ABCDEF" ; digit characters by value
        JMP WriteInt            ; 16
        JMP ReadInt             ; 20
        JMP WriteDouble         ; 24
        JMP WriteHex            ; 28
        JMP ReadDouble          ; 32
        JMP WriteChar           ; 36
        JMP ReadChar            ; 40
        JMP WriteBool           ; 44
        JMP WriteText           ; 48
NewLine: ADDUI $70,$70,CrLf-base ; 52: $70 is the ROM's address, so it
Write70: TRAP 5,9,$70           ; can point at a text for a moment
        SETH $70,#EE00
Return: GO L,$6F,0

; Fail: the library's check calls GO $71,$70,Fail with its message behind
; the call; $6F is the address after the failing call.
Fail:   OR p,$71,0
        GO L,$70,PrintText-base
        SUBUI $71,$6F,4         ; the failing call
        GO $6F,$70,28
        GO $6F,$70,52
        TRAP 0

; Inner calls reach routines beyond the first 256 bytes through these.
ScanS:  JMP Scan
Lim:    OCTA -922337203685477580 ; below this a negated value times 10 passes -2^63
AgainS: JMP Again
SignedS: JMP PutSigned
ScaleS: JMP Scale
CrLf:   BYTE 13,10,"$"
True:   BYTE "TRUE$"
False:  BYTE "FALSE$"

WriteChar: TRAP 5,2,$71
        GO L,$6F,0

ReadChar: TRAP 5,1,$71          ; one key with echo (Ctrl-C asks to stop)
        GO L,$6F,0

WriteBool: ADDUI $70,$70,True-base
        BNZ $71,Write70         ; not 0: TRUE
        ADDUI $70,$70,False-True
        JMP Write70

; PrintText: writes the text at p, a length byte and the characters; p ends
; on the last character.
PrintText: LDBU c,p,0
pt1:    BZ c,pt2
        ADDUI p,p,1
        LDBU t,p,0
        TRAP 5,2,t
        SUBI c,c,1
        JMP pt1
pt2:    GO L,L,0

; Next: the next character of the line that is no blank into ch: blanks
; around and inside a number are ignored, as in the compiler's literals.
Next:   ADDUI p,p,1
        LDBU ch,p,1             ; the line's characters start at p+2
        CMPI t,ch,' '
        BZ t,Next
        GO n,n,0

; SD: an optional sign (s is 1 or -1), then Digs from v = 0 and c = 0.
SD:     SETL s,1
        SETL v,0
        SETL c,0
        CMPI t,ch,'+'
        BZ t,sd1
        CMPI t,ch,'-'
        BNZ t,Digs
        SUBI s,s,2
sd1:    GO n,$70,Next-base
; Digs: the digits from ch on, added to v (negated); c counts the digits
; taken, b those that 64 bits cannot hold. Returns through k with ch the
; first character that is no digit.
Digs:   SUBI t,ch,'0'
        BN t,dg3
        CMPI q,t,9
        BP q,dg3
        LDO q,$70,Lim-base
        CMP q,v,q
        BN q,dg1                ; v * 10 would pass -2^63
        MULI q,v,10
        SUBU q,q,t
        BP q,dg1                ; so would v * 10 - digit
        OR v,q,0
        ADDI c,c,1
        JMP dg2
dg1:    ADDI b,b,1
dg2:    GO n,$70,Next-base
        JMP Digs
dg3:    GO k,k,0

; WriteText: the text behind the call; returns behind it, at the next
; multiple of 4.
WriteText: OR p,$6F,0
        GO L,$70,PrintText-base
        ADDUI q,p,4
        ANDNL q,3
        GO L,q,0

WriteHex: SETL b,16
        SETL c,4
        JMP wi1
WriteInt: SETL b,10
        SETL c,1
wi1:    OR v,$71,0
        SETL ch,0
        GO L,$70,SignedS-base
        GO L,$6F,0

; PutSigned: writes v in base b with at least c digits, after "-" when v is
; negative, otherwise after the character ch (none when ch is 0).
PutSigned: BNN v,ps1
        SETL ch,'-'
        JMP ps2
ps1:    SUBU q,v,v
        SUBU v,q,v              ; the digits come from the negated value
ps2:    BZ ch,ps3
        TRAP 5,2,ch
ps3:    SETH p,#EA00
        ADDUI p,p,24            ; the digits are built backwards from here
        SETL ch,'$'
        STBU ch,p,0
pd1:    DIV q,v,b               ; toward zero: q <= 0
        MUL ch,q,b
        SUB ch,ch,v             ; the digit
        LDBU ch,$70,ch
        SUBUI p,p,1
        STBU ch,p,0
        OR v,q,0
        SUBI c,c,1
        BP c,pd1
        BNZ v,pd1
        TRAP 5,9,p
        GO L,L,0

; A double as a blank or "-", one digit, ".", 14 digits, "E", the exponent's
; sign and four digits.
WriteDouble: OR a,$71,0
        SETL ch,' '
        BNN a,wd1
        SETL ch,'-'
wd1:    TRAP 5,2,ch
        ANDNH a,#8000           ; the magnitude
        SETH t,#7FF0
        CMP q,a,t
        BNN q,wdSpecial         ; all exponent bits set
        SETL w,#4000            ; 10^14
        INCML w,#107A
        INCMH w,#5AF3
        SETL x,14               ; zero: the digits of 0 times 10^14
        SETL s,0
        SETL v,0
        BZ a,wd5
        SRUI t,a,52             ; the binary exponent field E: x = 321 -
        MULI t,t,77             ; E*77/256 puts a*10^x between 10^13 and
        SRUI t,t,8              ; 7.1*10^14 (subnormals lower), never higher
        SETL x,321
        SUB x,x,t
        OR f,a,0
wd3:    OR a,f,0                ; v: a*10^x rounded to an integer, once
        GO L,$70,ScaleS-base    ; for each x tried, so the digits are
        FINT v,4,a              ; rounded only once
        DIV s,v,w               ; the first digit
        BNZ s,wd5
        ADDI x,x,1              ; below 10^14: one digit more
        JMP wd3
wd5:    LDBU t,$70,s
        TRAP 5,2,t
        MUL t,s,w
        SUB v,v,t               ; the other fourteen digits
        SETL ch,'.'
        SETL b,10
        SETL c,14
        GO L,$70,SignedS-base
        SETL t,'E'
        TRAP 5,2,t
        SETL v,14
        SUB v,v,x               ; the exponent: 14 - x
        SETL ch,'+'
        SETL c,4
        GO L,$70,SignedS-base
        GO L,$6F,0
wdSpecial: SLUI t,q,2              ; q is 0 for an infinity, 1 for a NaN
        INCL t,Inf-base
        ADDU t,t,$70
        TRAP 5,9,t
        GO L,$6F,0

; Scale: a := a * 10^x (a >= 0), the powers 10^(2^k) made by squaring.
; The powers up to 10^16 are gathered in k and applied together, so that a
; power of ten up to 10^22, exact as a double, rounds the product only once;
; each greater power is applied by itself. A product beyond the largest
; double can only come from reading: it goes to the reading's retry.
Scale:  SRI t,x,63
        XOR c,x,t
        SUB c,c,t               ; c = |x|
        SRUI t,c,9
        BZ t,sl2
        SETL c,511              ; beyond every double: 0 or too large
sl2:    SETH q,#4024            ; 10^1
        SETH k,#3FF0            ; 1.0
sl3:    BEV c,sl5
        FMUL k,k,q
sl5:    SRUI c,c,1
        SRUI t,q,55             ; q's exponent field / 8 is 134 from
        CMPI t,t,134            ; 10^16 on: apply k (when x is used up
        BNN t,sl6               ; before, q still grows to 10^16)
sl7:    FMUL q,q,q
        JMP sl3
sl6:    BN x,sl4
        SETH t,#7FF0
        SUBUI t,t,1             ; the largest double
        FDIV t,t,k
        FCMP t,a,t
        BNN t,rd3               ; the product would pass it
        FMUL a,a,k
        JMP sl8
sl4:    FDIV a,a,k
sl8:    SETH k,#3FF0
        BNZ c,sl7
        GO L,L,0

ReadInt: GO L,$70,ScanS-base
ri1:    BNZ b,ri2               ; a point, an exponent or too many digits
        OR $71,v,0
        BN f,Return             ; negative: the negated digits are the value
        SUBU t,v,v
        SUBU $71,t,v
        BNN $71,Return          ; 2^63 has no positive form
ri2:    JMP Again               ; which returns to ri1

ReadDouble: GO L,$70,ScanS-base
rd1:    FLOT a,v
        ANDNH a,#8000           ; the digits' value
        GO L,$70,ScaleS-base
        FLOT q,f
        FMUL $71,a,q            ; the sign
        GO L,$6F,0
rd3:    GO L,$70,AgainS-base
        JMP rd1

; Again: says the line was no number, then reads the next one.
Again:  SETL t,AgainText-base
        ADDU t,t,$70
        TRAP 5,9,t
; Scan: reads lines until one holds a number: a sign, digits, a point and
; digits, "E" (or "e"), a sign and at most four digits. Returns
; with v the digits as a negated integer, x the decimal exponent, f the
; sign, and b not 0 when there is a point, an exponent or a dropped digit.
Scan:   SETH p,#EA00
        SETL ch,255
        STBU ch,p,0             ; the longest line
        TRAP 5,10,p
        SETL b,0
        GO n,$70,Next-base
        GO k,$70,SD-base        ; sign and integer part
        OR f,s,0
        BZ c,Again              ; no digit
        OR x,b,0                ; dropped digits raise the exponent
        CMPI t,ch,'.'
        BNZ t,sc2
        SETL b,1
        SETL c,0
        GO n,$70,Next-base
        GO k,$70,Digs-base      ; the fraction
        SUB x,x,c
sc2:    ORI t,ch,#20
        CMPI t,t,'e'
        BNZ t,sc3
        SETL b,1
        GO n,$70,Next-base
        OR w,v,0
        GO k,$70,SD-base        ; the exponent
        BZ c,Again
        CMPI t,c,4
        BP t,Again
        MUL t,v,s
        SUB x,x,t
        OR v,w,0
sc3:    CMPI t,ch,13
        BNZ t,Again             ; something else follows
        GO t,L,0                ; L stays: a caller may go to Again

Inf:    BYTE "Inf$"
        BYTE "NaN$"
AgainText: BYTE "invalid number, again: $"
