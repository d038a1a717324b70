// The two lists of Turbo Pascal predefined identifiers and the messages for a
// name that is used but declared nowhere. The long explanations are printed
// once per conversion, as continuation lines without a position prefix.
// Then what the first use of a name of the library or of a standard unit is
// told, for the names of Turbo Pascal 4 to 7 that ORVEL serves only in part.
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

// Names of Turbo Pascal 4 to 7's System unit that nothing in ORVEL can stand
// for: a use is an error, so that no save file holds a program that cannot
// run as written.
struct NoFormName {
  const char* name;
  const char* why;
};

constexpr NoFormName no_form_names[] = {
    {"ExitProc", "a program cannot install a routine that runs when it ends"},
    {"ExitCode", "a program cannot read or set the code it ends with (Halt(n) ends it with code n)"},
    {"ErrorAddr", "ORVEL reports a run-time error itself, and a program cannot learn where it happened"},
    {"RandSeed", "a program cannot read or set the seed of Random (Randomize starts it anew)"},
    {"FileMode", "ORVEL opens files in modes of its own, which a program cannot choose"},
};

bool name_in_list(const char* name, const char* const* list) {
  for (; *list; list++)
    if (names_equal(name, *list)) return true;
  return false;
}

void report_undeclared(Conversion& cv, const char* name) {
  for (const NoFormName& n : no_form_names) {
    if (!names_equal(name, n.name)) continue;
    report_error(cv, "%s has no form in ORVEL: %s\n", n.name, n.why);
    return;
  }
  TurboNames& told = cv.turbo_names;
  if (name_in_list(name, turbo_library_list)) {
    if (told.turbo_library_told) {
      report_warning(cv, "Symbol '%s' undefined, try ORVEL's Turbo Pascal library\n", name);
      return;
    }
    report_warning(cv, "The Turbo Pascal symbol '%s' is not built into ORVEL,\n", name);
    report_note(cv, "but exists in Pascal source form for inclusion in your Turbo Pascal program.\n");
    if (cv.small_model) report_note(cv, "You might also try the LARGE model ORVEL.\n");
    report_note(cv, "See Appendix H in the User Guide for more details.\n");
    told.turbo_library_told = true;
    return;
  }
  if (name_in_list(name, unsupported_list)) {
    report_unsupported(cv, "Turbo Pascal symbol '%s' is not supported\n", name);
    if (!told.unsupported_told) {
      report_note(cv, "It will be necessary to modify your program for Orvel Pascal\n");
      report_note(cv, "See Appendix H in the User Guide for more details.\n");
      told.unsupported_told = true;
    }
    return;
  }
  report_warning(cv, "undef`Symbol '%s' has not been declared", name);
}

// The notes, each a format for the name as Turbo Pascal spells it.
constexpr const char* large_only =
    "%s works only in the LARGE model of ORVEL: in the small model it stops the program when called "
    "(convert with portel +L)";
constexpr const char* cannot_carry_out = "%s cannot be carried out in ORVEL: it stops the program when called";
constexpr const char* cannot_read_folders =
    "%s cannot be carried out in ORVEL: it stops the program when called "
    "(ORVEL's OpenDir and ReadDir read folders in the LARGE model, portel +L)";
// The same in the LARGE model, which needs no advice to convert for it.
constexpr const char* cannot_read_folders_large =
    "%s cannot be carried out in ORVEL: it stops the program when called "
    "(ORVEL's OpenDir and ReadDir read folders)";

// A name of the library (unit null) or of a standard unit and its note. The
// routines are those whose bodies call turbolib_large_only, or say that ORVEL
// cannot run them, in lib/turbolib.pas, and those that call CannotCarryOut in
// lib/dos.pas and lib/graph.pas; a test holds the table to those sources.
struct FirstUseNote {
  const char* name;
  const char* unit;
  const char* format;
};

constexpr FirstUseNote first_use_notes[] = {
    {"Word", nullptr, "%s is ORVEL's integer here: values above 32767 overflow"},
    {"LongInt", nullptr, "%s is ORVEL's integer here: values outside -32768..32767 overflow"},
    {"NoSound", nullptr, large_only},
    {"Erase", nullptr, large_only},
    {"Rename", nullptr, large_only},
    {"Flush", nullptr, large_only},
    {"Move", nullptr, large_only},
    {"FillChar", nullptr, large_only},
    {"ChDir", nullptr, large_only},
    {"MkDir", nullptr, large_only},
    {"RmDir", nullptr, large_only},
    {"GetDir", nullptr, large_only},
    {"Mark", nullptr, large_only},
    {"Release", nullptr, large_only},
    {"BlockRead", nullptr, large_only},
    {"BlockWrite", nullptr, large_only},
    {"CSeg", nullptr, large_only},
    {"DSeg", nullptr, large_only},
    {"SSeg", nullptr, large_only},
    {"Addr", nullptr, large_only},
    {"Ptr", nullptr, large_only},
    {"Ofs", nullptr, large_only},
    {"Seg", nullptr, large_only},
    {"FilePos", nullptr, large_only},
    {"FileSize", nullptr, large_only},
    {"LongFileSize", nullptr, large_only},
    {"LongFilePosition", nullptr, large_only},
    {"LongSeek", nullptr, large_only},
    {"ParamCount", nullptr, large_only},
    {"ParamStr", nullptr, large_only},
    {"Chain", nullptr, cannot_carry_out},
    {"Execute", nullptr, cannot_carry_out},
    {"GetPic", nullptr, cannot_carry_out},
    {"PutPic", nullptr, cannot_carry_out},
    {"FExpand", "Dos", cannot_carry_out},
    {"FindFirst", "Dos", cannot_read_folders},
    {"FindNext", "Dos", cannot_read_folders},
    {"GetFAttr", "Dos", cannot_carry_out},
    {"SetFAttr", "Dos", cannot_carry_out},
    {"GetFTime", "Dos", cannot_carry_out},
    {"SetFTime", "Dos", cannot_carry_out},
    {"EnvCount", "Dos", cannot_carry_out},
    {"EnvStr", "Dos", cannot_carry_out},
    {"GetEnv", "Dos", cannot_carry_out},
    {"Exec", "Dos", cannot_carry_out},
    {"Keep", "Dos", cannot_carry_out},
    {"GetIntVec", "Dos", cannot_carry_out},
    {"SetIntVec", "Dos", cannot_carry_out},
    {"DrawPoly", "Graph", cannot_carry_out},
    {"FillPoly", "Graph", cannot_carry_out},
    {"GetImage", "Graph", cannot_carry_out},
    {"PutImage", "Graph", cannot_carry_out},
};

// Whether the symbol is the one that the library (unit null) or the standard
// unit of that name declares, and not a namesake of a program's own unit.
static bool declared_by(Conversion& cv, Symbol* s, const char* unit) {
  if (!unit) return cv.library.scope && find_symbol(cv, cv.library.scope, s->name, s->hash) == s;
  for (const auto& u : cv.units.all)
    if (u->standard && u->scope && names_equal(u->name, unit) && find_symbol(cv, u->scope, s->name, s->hash) == s)
      return true;
  return false;
}

void note_first_use(Conversion& cv, Symbol* s) {
  s->sym_flags |= SF_NOTED;
  for (const FirstUseNote& n : first_use_notes) {
    if (!names_equal(s->name, n.name)) continue;
    // The large model builds these in: the warning is for the small model.
    if (n.format == large_only && !cv.small_model) return;
    const char* format = n.format == cannot_read_folders && !cv.small_model ? cannot_read_folders_large : n.format;
    if (declared_by(cv, s, n.unit)) report_warning(cv, format, n.name);
    return;
  }
}
