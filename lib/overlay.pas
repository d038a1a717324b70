unit Overlay;
{ The Overlay unit of portel, read when a program says uses Overlay. }
{ ORVEL loads the whole program at once, so nothing is ever overlaid: the }
{ routines do what Turbo Pascal's do for a program whose overlays are all }
{ in memory already, which is nothing, and every call succeeds (OvrResult }
{ is ovrOk). portel warns once that overlays are ignored. }
{ }
{ Declared here: OvrInit, OvrInitEMS, OvrSetBuf, OvrGetBuf, OvrSetRetry, }
{ OvrGetRetry and OvrClearBuf; the variables OvrResult, OvrTrapCount, }
{ OvrLoadCount and OvrFileMode; the results ovrOk to ovrNoEMSMemory. }
{ Sizes are Turbo Pascal's LongInt, real here, since a buffer's size may }
{ exceed ORVEL's integer. }

interface

const
  ovrOk = 0; { the last call succeeded }
  ovrError = -1;
  ovrNotFound = -2;
  ovrNoMemory = -3;
  ovrIOError = -4;
  ovrNoEMSDriver = -5;
  ovrNoEMSMemory = -6;

const
  OvrResult: integer = 0; { the result of the last call: always ovrOk }

const
  OvrTrapCount: integer = 0; { calls that found their overlay out of memory: none }

const
  OvrLoadCount: integer = 0; { overlays loaded: none }

const
  OvrFileMode: integer = 0; { the mode the overlay file is opened in }

procedure OvrInit(FileName: string);

procedure OvrInitEMS;

procedure OvrSetBuf(Size: real);

function OvrGetBuf: real;

procedure OvrSetRetry(Size: real);

function OvrGetRetry: real;

procedure OvrClearBuf;

implementation

procedure OvrInit(FileName: string);
begin
  OvrResult := ovrOk
end;

procedure OvrInitEMS;
begin
  OvrResult := ovrOk
end;

procedure OvrSetBuf(Size: real);
begin
  OvrResult := ovrOk
end;

function OvrGetBuf: real;
begin
  OvrGetBuf := 0
end;

procedure OvrSetRetry(Size: real);
begin
end;

function OvrGetRetry: real;
begin
  OvrGetRetry := 0
end;

procedure OvrClearBuf;
begin
  OvrResult := ovrOk
end;

end.
