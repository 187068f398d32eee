step limit reached
current IP=EC, last operator 00E4
5: I:=0
line   entered  instructions   share  statement
             1             2    0.2%  {Initialization}
             1             1    0.1%  {RTL with jump over it}
   4         1             3    0.3%  I:=0
   5       124           496   49.6%  WHILE I=0 DO
   5       124           371   37.1%  I:=0
   6       123           123   12.3%  {end of WHILE construction}
   6         0             0    0.0%  {END.}
                        1000  100.0%  total
                           4    0.4%  run-time library
                           0    0.0%  ROM
