unit B;
interface
const Which = 2;
implementation
end.
