unit Other;
interface
uses Broken;
implementation
end.
