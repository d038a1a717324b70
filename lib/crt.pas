unit Crt;
{ placeholder until the real unit lands }
interface
implementation
end.
