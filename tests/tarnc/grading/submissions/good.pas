PROGRAM Halves;
{ Adds N, N-2, N-4, ... down to 2, then divides 1000 by the sum. }
VAR N,S,Q:INT64;
BEGIN
  READLN(N);
  S:=0;
  WHILE N<>0 DO BEGIN S:=S+N; N:=N-2 END;
  WRITELN(S);
  Q:=1000 DIV S;
  WRITELN(Q)
END.
