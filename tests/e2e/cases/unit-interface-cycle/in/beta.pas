unit Beta;
interface
const One = 1;
implementation
uses Gamma;
end.
