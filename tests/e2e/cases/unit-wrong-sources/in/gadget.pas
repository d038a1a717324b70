unit Gadgets;
interface
implementation
end.
