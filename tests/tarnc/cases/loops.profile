line   entered  instructions   share  statement
             1             2    0.4%  {Initialization}
             1             1    0.2%  {RTL with jump over it}
   4         1             3    0.7%  S:=0
   5         1             7    1.5%  FOR I:=1 TO 10 DO
   5        10            70   15.3%  S:=S+I
   5        10            57   12.4%  {the end of FOR construction}
   6         1             4    0.9%  WRITELN(S)
   7         1             7    1.5%  FOR I:=3 DOWNTO 1 DO
   7         3             9    2.0%  WRITE(I)
   7         3            15    3.3%  {the end of FOR construction}
   8         1             2    0.4%  WRITELN('')
   9         5            20    4.4%  WHILE I<5 DO
   9         4            20    4.4%  I:=I+1
   9         4             4    0.9%  {end of WHILE construction}
  10         1             4    0.9%  WRITELN(I)
  11         0             0    0.0%  REPEAT
  11         3            15    3.3%  I:=I-2 UNTIL I<0
  11         3            12    2.6%  {UNTIL ...}
  12         1             6    1.3%  IF I=-1 THEN
  12         1             3    0.7%  WRITELN('odd') ELSE
  12         0             0    0.0%  WRITELN('even')
  13         1             1    0.2%  {END.}
                         458  100.0%  total
                           4    0.9%  run-time library
                         192   41.9%  ROM
                         140   30.6%    integer output
                          36    7.9%    text output
                          16    3.5%    end of line
