program LinkedList(input, output);
{ Reads numbers until 0, keeps them in a sorted list of records
  joined by pointers, prints them and frees the list again. }
type
  NodePtr = ^Node;
  Node = record
    value: integer;
    next: NodePtr
  end;
var
  head, p, q, fresh: NodePtr;
  n, count: integer;

procedure AddSorted(v: integer);
{ Puts a new record holding v into the list at its sorted place. }
begin
  new(fresh);
  fresh^.value := v;
  if (head = nil) or (v < head^.value) then
  begin
    fresh^.next := head;
    head := fresh
  end
  else
  begin
    p := head;
    while (p^.next <> nil) and (p^.next^.value <= v) do
      p := p^.next;
    fresh^.next := p^.next;
    p^.next := fresh
  end
end;

begin
  head := nil;
  count := 0;
  repeat
    read(n);
    if n <> 0 then
    begin
      AddSorted(n);
      count := count + 1
    end
  until n = 0;
  p := head;
  while p <> nil do
    with p^ do
    begin
      write(value: 6);
      p := next
    end;
  writeln;
  writeln(count, ' numbers');
  while head <> nil do
  begin
    q := head^.next;
    dispose(head);
    head := q
  end
end.
