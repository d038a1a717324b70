program Stock;
{ A shop's stock list: variant records, sets of categories, typed constant
  tables, nested routines, a forward declaration, case arms with ranges,
  and a goto out of a search loop }

label 99;

type
  TCategory = (Food, Tools, Toys, Books);
  TCategories = set of TCategory;
  TUnit = (Piece, Kilo);
  TItem = record
    Name: string[12];
    Category: TCategory;
    Price: Real;
    case Measure: TUnit of
      Piece: (Count: Integer);
      Kilo: (Weight: Real);
  end;

const
  MaxItems = 6;
  CategoryNames: array [TCategory] of string[5] = ('food', 'tools', 'toys', 'books');
  Taxed: TCategories = [Tools, Toys];
  TaxRate: Real = 0.16;
  Names: array [1..MaxItems] of string[12] =
    ('Apples', 'Hammer', 'Kite', 'Atlas', 'Flour', 'Saw');
  Kinds: array [1..MaxItems] of TCategory = (Food, Tools, Toys, Books, Food, Tools);
  Prices: array [1..MaxItems] of Real = (1.2, 9.5, 4.25, 15.0, 0.8, 12.0);

var
  Items: array [1..MaxItems] of TItem;
  Used: Integer;
  Found: Integer;
  Wanted: string[12];

procedure Fill; forward;

function Code(const Item: TItem): string;
var
  S: string[20];
  N: Integer;
begin
  S := Copy(Item.Name, 1, 3);
  for N := 1 to Length(S) do S[N] := UpCase(S[N]);
  case Ord(Item.Category) of
    0: S := S + '-F';
    1..2: S := S + '-T' + Chr(Ord('0') + Ord(Item.Category));
  else
    S := S + '-X';
  end;
  Code := S;
end;

function Total(Cats: TCategories): Real;
var
  I: Integer;
  Sum: Real;

  function Value(const Item: TItem): Real;
  var
    V: Real;
  begin
    with Item do
      if Measure = Piece then V := Price * Count else V := Price * Weight;
    if Item.Category in Taxed then V := V * (1 + TaxRate);
    Value := V;
  end;

begin
  Sum := 0;
  for I := 1 to Used do
    if Items[I].Category in Cats then Sum := Sum + Value(Items[I]);
  Total := Sum;
end;

procedure Fill;
var
  I: Integer;
begin
  Used := 0;
  for I := 1 to MaxItems do
  begin
    Inc(Used);
    with Items[Used] do
    begin
      Name := Names[I];
      Category := Kinds[I];
      Price := Prices[I];
      if Category = Food then
      begin
        Measure := Kilo;
        Weight := I * 1.5;
      end
      else
      begin
        Measure := Piece;
        Count := I + 1;
      end;
    end;
  end;
end;

procedure List;
var
  I: Integer;
  C: TCategory;
begin
  for I := 1 to Used do
    with Items[I] do
      WriteLn(Code(Items[I]):8, ' ', Name:8, ' ', CategoryNames[Category]:6, Price:8:2);
  for C := Food to Books do
    WriteLn(CategoryNames[C]:6, Total([C]):10:2);
  WriteLn('all':6, Total([Food..Books]):10:2, '  taxed':8, Total(Taxed):10:2);
end;

begin
  Fill;
  List;
  Wanted := 'Kite';
  Found := 0;
  repeat
    Inc(Found);
    if Items[Found].Name = Wanted then goto 99;
  until Found = Used;
  Found := 0;
99:
  if Found > 0 then WriteLn(Wanted, ' is item ', Found, ', next is ', Items[Succ(Found)].Name)
  else WriteLn(Wanted, ' is not in stock');
end.
