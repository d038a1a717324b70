// The two lists of Turbo Pascal predefined identifiers and the messages for a
// name that is used but declared nowhere. The long explanations are printed
// once per conversion, as continuation lines without a position prefix.
#include "symbols/turbo_names.h"

#include <cstdio>

#include "conversion/conversion.h"
#include "diag/diag.h"
#include "symbols/symbol.h"

// "blockread" occurs twice and "longfIlesize" is spelt so; matching ignores case.
const char* const turbo_library_list[] = {
    "crtexit", "crtinit", "highvideo", "msdos", "nosound", "erase", "flush", "randomize",
    "move", "fillchar", "rename", "chdir", "mkdir", "rmdir", "getdir", "mark", "release",
    "blockread", "hi", "lo", "swap", "wherex", "wherey", "dseg", "cseg", "sseg", "addr",
    "ptr", "ofs", "seg", "heapptr", "filepos", "filesize", "seekeof", "seekeoln",
    "longfIlesize", "longfileposition", "longseek", "blockread", "blockwrite", "chain",
    "execute", "paramcount", "paramstr", "black", "blue", "green", "cyan", "red", "magenta",
    "brown", "lightgray", "darkgray", "lightblue", "lightgreen", "lightcyan", "lightred",
    "lightmagenta", "yellow", "white", "blink", "bw40", "c40", "bw80", "c80", "arc", "circle",
    "colortable", "fillscreen", "fillshape", "fillpattern", "getpic", "pattern", "putpic",
    "getdotcolor", "back", "clearscreen", "forw", "hideturtle", "home", "nowrap", "pendown",
    "penup", "setheading", "setpencolor", "setposition", "showturtle", "turnleft",
    "turnright", "turtlewindow", "wrap", "heading", "xcor", "ycor", "turtlethere", "north",
    "east", "south", "west", nullptr,
};

const char* const unsupported_list[] = {
    "aux", "auxinptr", "auxoutptr", "buflen", "con", "coninptr", "conoutptr", "constptr",
    "lst", "lstoutptr", "mem", "port", "portw", "memw", "trm", "usr", "usrinptr",
    "usroutptr", "exit", "ovrpath", "inp", "out", "err", "form", "ovrdrive", "bdos",
    "bdoshl", "bios", "bioshl", nullptr,
};

bool name_in_list(const char* name, const char* const* list) {
  for (; *list; list++)
    if (names_equal(name, *list)) return true;
  return false;
}

void report_undeclared(Conversion& cv, const char* name) {
  TurboNames& told = cv.turbo_names;
  std::FILE* err = cv.diag.err;
  if (name_in_list(name, turbo_library_list)) {
    if (told.turbo_library_told) {
      report_warning(cv, "Symbol '%s' undefined, try ORVEL's Turbo Pascal library\n", name);
      return;
    }
    report_warning(cv, "The Turbo Pascal symbol '%s' is not built into ORVEL,\n", name);
    std::fputs("but exists in Pascal source form for inclusion in your Turbo Pascal program.\n", err);
    if (cv.small_model) std::fputs("You might also try the LARGE model ORVEL.\n", err);
    std::fputs("See Appendix H in the User Guide for more details.\n", err);
    told.turbo_library_told = true;
    return;
  }
  if (name_in_list(name, unsupported_list)) {
    report_unsupported(cv, "Turbo Pascal symbol '%s' is not supported\n", name);
    if (!told.unsupported_told) {
      std::fputs("It will be necessary to modify your program for Orvel Pascal\n", err);
      std::fputs("See Appendix H in the User Guide for more details.\n", err);
      told.unsupported_told = true;
    }
    return;
  }
  report_warning(cv, "undef`Symbol '%s' has not been declared", name);
}
