/* A minimal program with no declarations and an empty body. */
program p; begin end.
