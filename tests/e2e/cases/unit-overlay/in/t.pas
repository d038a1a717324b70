program p;
{$O+}
uses Dos, Overlay;
{$O Tools}
begin
  OvrInit('P.OVR');
  OvrInitEMS;
  OvrSetBuf(OvrGetBuf + 60000.0);
  OvrSetRetry(OvrGetRetry);
  OvrClearBuf;
  if OvrResult = ovrOk then writeln('ok', OvrTrapCount + OvrLoadCount + OvrFileMode)
end.
