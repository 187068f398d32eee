PROGRAM N;
{ D[I] with I = -1 reads the INT64 L below D: all ones, a NaN }
VAR D:ARRAY[0..1] OF DOUBLE; L:INT64; X:DOUBLE; I:INTEGER;
BEGIN
  L:=-1; I:=-1;
  X:=D[I]; X:=ABS(X);
  WRITELN('not reached')
END.
