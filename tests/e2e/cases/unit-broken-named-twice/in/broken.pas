unit Broken;
interface
const = ;
