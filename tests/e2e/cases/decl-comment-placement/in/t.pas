program p; {a} var x: integer; {c} procedure q; {d} begin {e} end; {f} begin end.
