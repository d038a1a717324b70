program Calc;
{ A pocket calculator for lines of a script: recursive descent over
  + - * / and parentheses, numbers read with Val, results written with Str,
  and a missing file noticed through IOResult }

const
  LineCount = 5;
  Script: array [1..LineCount] of string[30] =
    ('1 + 2 * 3', '(1 + 2) * 3', '10 / 4 - 0.5', '2 * (3 + (4 - 1)) / 3', '7 - - 2');

var
  Line: string;
  Pos0: Integer;
  Failed: Boolean;
  I: Integer;
  Missing: Text;

function Peek: Char;
begin
  while (Pos0 <= Length(Line)) and (Line[Pos0] = ' ') do Inc(Pos0);
  if Pos0 <= Length(Line) then Peek := Line[Pos0] else Peek := #0;
end;

function Expression: Real; forward;

function Factor: Real;
var
  Start, Code: Integer;
  Number: Real;
begin
  Factor := 0;
  case Peek of
    '(':
      begin
        Inc(Pos0);
        Factor := Expression;
        if Peek = ')' then Inc(Pos0) else Failed := True;
      end;
    '-':
      begin
        Inc(Pos0);
        Factor := -Factor;
      end;
    '0'..'9':
      begin
        Start := Pos0;
        while (Pos0 <= Length(Line)) and (Line[Pos0] in ['0'..'9', '.']) do Inc(Pos0);
        Val(Copy(Line, Start, Pos0 - Start), Number, Code);
        if Code <> 0 then Failed := True;
        Factor := Number;
      end;
  else
    Failed := True;
  end;
end;

function Term: Real;
var
  T: Real;
  Op: Char;
begin
  T := Factor;
  while Peek in ['*', '/'] do
  begin
    Op := Peek;
    Inc(Pos0);
    if Op = '*' then T := T * Factor else T := T / Factor;
  end;
  Term := T;
end;

function Expression: Real;
var
  E: Real;
  Op: Char;
begin
  E := Term;
  while Peek in ['+', '-'] do
  begin
    Op := Peek;
    Inc(Pos0);
    if Op = '+' then E := E + Term else E := E - Term;
  end;
  Expression := E;
end;

function Evaluate(const S: string; var R: Real): Boolean;
begin
  Line := S;
  Pos0 := 1;
  Failed := False;
  R := Expression;
  Evaluate := not Failed and (Peek = #0);
end;

procedure Show(const S: string);
var
  R: Real;
  Text: string;
begin
  if not Evaluate(S, R) then
  begin
    WriteLn(S, ' = ?');
    Exit;
  end;
  Str(R:0:3, Text);
  while Text[Length(Text)] = '0' do Delete(Text, Length(Text), 1);
  if Text[Length(Text)] = '.' then Delete(Text, Length(Text), 1);
  Insert(' = ', Text, 1);
  WriteLn(S, Text);
end;

begin
  for I := 1 to LineCount do Show(Script[I]);
  Show('2 * ');
  Assign(Missing, 'NO-SUCH.TXT');
  {$I-}
  Reset(Missing);
  {$I+}
  if IOResult <> 0 then WriteLn('no script file, ', LineCount, ' built-in lines used');
end.
