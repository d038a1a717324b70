var fromdefs: integer;
