program c;
{ typed constants lie in the code, variables below 1024 }
const K:integer=7; R:double=2.5;
var a:integer; d:array[1..3] of char;
begin
  a := K * 2;   { two blanks before the comment }
  d[2]:='x';
  writeln(a)
end.
