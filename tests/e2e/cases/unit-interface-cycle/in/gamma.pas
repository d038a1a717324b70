unit Gamma;
interface
uses
  Alpha;
implementation
end.
