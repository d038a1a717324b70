unit Alpha;
interface
uses Beta;
implementation
end.
