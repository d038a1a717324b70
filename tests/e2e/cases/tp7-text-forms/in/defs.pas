const
  limit = 3;
{$I strings.inc}
