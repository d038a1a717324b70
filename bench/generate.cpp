// Generates a large, valid Turbo Pascal program for the benchmark: seeded and
// deterministic, with declarations of every kind, nested and forward
// routines, every statement form and comments, and thousands of global
// names, within the save format's limits (255 entries a list, 32767 symbols);
// or a program of deeply nested scopes, whose conversion time must grow
// linearly with its depth as well.
//   portel-bench-generate KILOBYTES [SEED] >program.pas
//   portel-bench-generate --nested DEPTH >program.pas
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// splitmix64: the same numbers on every machine, unlike the library's distributions.
struct Random {
  uint64_t state;
  uint64_t next() {
    // The state moves on before it is mixed, so a seed of 0 works like any other. The arithmetic
    // is unsigned, where overflow wraps by definition.
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Answers 0 to n - 1. The argument must be positive, because the remainder by zero is undefined.
  int below(int n) { return static_cast<int>(next() % static_cast<uint64_t>(n)); }
  bool chance(int percent) { return below(100) < percent; }
  // The list must not be empty, since below(0) would divide by zero. The answer refers into the
  // list itself, so it lasts only as long as the list stays unchanged.
  template <typename T>
  const T& pick(const std::vector<T>& v) { return v[below(static_cast<int>(v.size()))]; }
};

// Lists stay well below the format's 255 entries, and the symbols below 32767.
constexpr int list_limit = 200;
// Entries of a body's statement list before its last statement: one statement
// adds at most 30 (a begin ... end of seven, each with a comment).
constexpr int body_limit = 200;
// Compared only once the text is complete; it doesn't steer the generation. It leaves room below
// the format's 32767.
constexpr int symbol_limit = 30000;
// Besides the final check, routines() works out from this how many routines it may still add.
constexpr int top_level_limit = 240;

const std::vector<std::string> prefixes = {"count", "total", "item", "value", "index", "limit", "delta",
                                           "width", "level", "score", "offset", "size", "weight", "step"};
const std::vector<std::string> words = {"alpha", "beta", "gamma", "delta", "north", "south", "east", "west",
                                        "red", "green", "blue", "spring", "summer", "winter", "autumn"};

// The names of one group of related declarations: its types and the
// variables of those types, which the statements then use together.
struct Group {
  // types() fills the names in these first two lines of members, up to node_next. The variables
  // below them stay empty until group_variables() runs.
  std::string color, red, green, blue, range, point, x, y, tag, kind, real_field, char_field, ppoint;
  std::string vec, grid, bits, label_type, file_type, node, node_value, node_next;
  std::string i, j, k, r, ch, ok, s, pt, pp, v, g, b, c, head, alias, data;
};

// Builds the program as one string, from top to bottom. Each declaring method appends its text and
// records the new names in the lists below, and the statements draw only from those lists. A name
// therefore has to enter its list no later than the first text that may use it, and the calls in
// program() keep that order.
class Generator {
 public:
  // The target is in bytes. It sets the number of declarations and the routines' budgets, and the
  // finished text may come out shorter or longer.
  Generator(size_t target, uint64_t seed) : target_(target), rnd_{seed} {}

  std::string program() {
    line("program Bench" + std::to_string(target_ / 1024) + "(input, output);");
    comment("A generated program for the converter's benchmark.");
    size_t groups = clamp(target_ / 40000, 2, 40);
    size_t bulk = clamp(target_ / 90, 600, 12000);
    constants(clamp(bulk / 8, 20, 800));
    // A group writes ten types and perhaps a comment, so twenty groups make at most 220 entries,
    // which keeps one type section below 255. Forty groups give two sections.
    for (size_t done = 0; done < groups; done += 20) types(std::min<size_t>(20, groups - done));
    for (size_t n = 0; n < groups_.size(); n++) group_variables(groups_[n]);
    typed_constants();
    // A section may hold fewer variables than asked for, so the loop subtracts what was really
    // made. That is at least one and never more than was left, so the unsigned count reaches zero
    // without wrapping.
    for (size_t left = bulk; left > 0;) left -= bulk_variables(std::min<size_t>(left, 1000));
    forward_declarations();
    routines();
    main_body();
    // Nothing has been written to standard output yet, so a program over the limits leaves no
    // partial text behind.
    if (symbols_ > symbol_limit || top_level_ > top_level_limit) {
      std::fprintf(stderr, "portel-bench-generate: the program outgrew the save format's limits\n");
      std::exit(1);
    }
    return out_;
  }

 private:
  size_t target_;
  Random rnd_;
  std::string out_;
  int indent_ = 0;
  // One counter serves all prefixes, and no prefix ends in a digit, so two fresh names never
  // coincide, even though Pascal ignores case: Color7 and color8 still differ in the number.
  int next_id_ = 0;
  // fresh() counts its own names. Code that declares a name without fresh(), such as a label or a
  // fixed constant, must add to this by hand, or the final check sees too few.
  int symbols_ = 0;
  int top_level_ = 0;
  // Doesn't change any more once the group variables are written, so the statement writers can
  // hold references to its elements while they call each other.
  std::vector<Group> groups_;
  std::vector<std::string> int_names;   // integer variables and constants in scope everywhere
  std::vector<std::string> int_vars;    // integer variables that may be assigned
  std::vector<std::string> string_consts;
  std::vector<std::string> functions;   // function (x: integer): integer, declared so far
  std::vector<std::string> procedures;  // procedure (a: integer; var b: integer)
  std::vector<std::string> forwards;    // declared forward, body still to come
  std::string point_const;              // a typed record constant of the first group's point type

  // Takes its arguments by value as size_t, so sizes and int constants mix freely in a call, which
  // std::clamp wouldn't allow.
  static size_t clamp(size_t v, size_t lo, size_t hi) { return v < lo ? lo : v > hi ? hi : v; }

  std::string fresh(const std::string& prefix) {
    symbols_++;
    return prefix + std::to_string(next_id_++);
  }

  // The text always ends in a line feed after this, and separate() relies on it: it puts the
  // semicolon just before that last character, turning "x := 1" into "x := 1;" on the same line.
  void line(const std::string& text) {
    out_.append(2 * indent_, ' ');
    out_ += text;
    out_ += '\n';
  }
  // A semicolon at the end of the last line.
  void separate() { out_.insert(out_.size() - 1, ";"); }
  // The text must hold neither a closing brace nor a star followed by a parenthesis, since either
  // could end the comment early. remark() yields only words and a number, for example "alpha count
  // 417".
  void comment(const std::string& text) { line(rnd_.chance(80) ? "{ " + text + " }" : "(* " + text + " *)"); }
  std::string remark() { return rnd_.pick(words) + " " + rnd_.pick(prefixes) + " " + std::to_string(rnd_.below(1000)); }

  // ---- Declarations ----

  void constants(size_t n) {
    top_level_++;
    line("const");
    indent_++;
    // Whatever n asks for, the loop stops at 200 constants. With the four fixed ones below, the
    // section has at most 204 declarations.
    for (size_t i = 0; i < n && i < list_limit; i++) {
      if (rnd_.chance(25)) {
        std::string name = fresh("Title");
        // Pascal writes an apostrophe inside a string as two. The text 'alpha ''count''' thus
        // stands for alpha 'count', and the last of the three closing apostrophes ends the string.
        line(name + " = '" + rnd_.pick(words) + " ''" + rnd_.pick(prefixes) + "''';");
        string_consts.push_back(name);
      } else {
        std::string name = fresh("Max");
        line(name + " = " + std::to_string(rnd_.below(30000)) + ";" + (rnd_.chance(20) ? " { " + remark() + " }" : ""));
        // Goes into int_names but not int_vars: an expression may read a constant, but no
        // statement may assign to it.
        int_names.push_back(name);
      }
    }
    // Four spellings of a constant: a real with an exponent, a character by decimal code, one by
    // hexadecimal code and a control character. The statements use Ratio and Escape by these fixed
    // names, so they must stay declared here.
    line("Ratio = 1.5E-3; Bell = #7; Escape = #$1B; CtrlC = ^C;");
    symbols_ += 4;
    indent_--;
  }

  void types(size_t n) {
    top_level_++;
    line("type");
    indent_++;
    for (size_t i = 0; i < n; i++) {
      // The types are written in the order they depend on each other: the record needs the
      // enumeration and the string type, and the set needs the range.
      Group g;
      g.color = fresh("Color");
      g.red = fresh("red");
      g.green = fresh("green");
      g.blue = fresh("blue");
      line(g.color + " = (" + g.red + ", " + g.green + ", " + g.blue + ");");
      g.range = fresh("Range");
      line(g.range + " = 0..31;");
      g.point = fresh("Point");
      g.x = fresh("x");
      g.y = fresh("y");
      g.label_type = fresh("Name");
      line(g.label_type + " = string[40];");
      g.tag = fresh("caption");
      g.kind = fresh("kind");
      g.real_field = fresh("radius");
      g.char_field = fresh("mark");
      line(g.point + " = record");
      indent_ += 2;
      line(g.x + ", " + g.y + ": integer;");
      line(g.tag + ": " + g.label_type + ";");
      // The variant part: red selects the real field, green and blue the character field. The
      // typed constant and the with statement follow this, using the real field only together with
      // red.
      line("case " + g.kind + ": " + g.color + " of");
      indent_++;
      line(g.red + ": (" + g.real_field + ": real);");
      line(g.green + ", " + g.blue + ": (" + g.char_field + ": char)");
      indent_--;
      indent_ -= 2;
      line("  end;");
      g.ppoint = fresh("PPoint");
      line(g.ppoint + " = ^" + g.point + ";");
      g.vec = fresh("Vector");
      line(g.vec + " = array[1..10] of integer;");
      g.grid = fresh("Grid");
      line(g.grid + " = packed array[1..4, 1..4] of char;");
      g.bits = fresh("Bits");
      line(g.bits + " = set of " + g.range + ";");
      g.file_type = fresh("Log");
      line(g.file_type + " = file of integer;");
      g.node = fresh("Node");
      g.node_value = fresh("payload");
      g.node_next = fresh("next");
      // The record points to its own type, and the head variable of the group is declared as a
      // pointer to it.
      line(g.node + " = record " + g.node_value + ": integer; " + g.node_next + ": ^" + g.node + " end;");
      if (rnd_.chance(50)) comment("the types of group " + std::to_string(groups_.size()));
      groups_.push_back(g);
    }
    indent_--;
  }

  // Takes the group by reference because it completes it: the statements later read these variable
  // names from groups_.
  void group_variables(Group& g) {
    top_level_++;
    line("var");
    indent_++;
    g.i = fresh("i");
    g.j = fresh("j");
    g.k = fresh("k");
    line(g.i + ", " + g.j + ", " + g.k + ": integer;");
    g.r = fresh("ratio");
    g.ch = fresh("ch");
    g.ok = fresh("ok");
    line(g.r + ": real; " + g.ch + ": char; " + g.ok + ": Boolean;");
    g.s = fresh("text");
    line(g.s + ": " + g.label_type + ";");
    g.pt = fresh("pt");
    g.pp = fresh("pp");
    line(g.pt + ": " + g.point + "; " + g.pp + ": " + g.ppoint + ";");
    g.v = fresh("vec");
    g.g = fresh("grid");
    g.b = fresh("bits");
    g.c = fresh("color");
    line(g.v + ": " + g.vec + "; " + g.g + ": " + g.grid + "; " + g.b + ": " + g.bits + "; " + g.c + ": " + g.color + ";");
    g.head = fresh("head");
    g.data = fresh("data");
    line(g.head + ": ^" + g.node + "; " + g.data + ": " + g.file_type + ";");
    g.alias = fresh("alias");
    // The absolute clause places this variable on the storage of the group's first integer, which
    // therefore has to be declared before it.
    line(g.alias + ": integer absolute " + g.i + ";");
    int_names.insert(int_names.end(), {g.i, g.j, g.k});
    int_vars.insert(int_vars.end(), {g.i, g.j, g.k});
    indent_--;
  }

  void typed_constants() {
    top_level_++;
    // Needs types() to have run. program() asks for at least two groups, so the first one exists.
    const Group& g = groups_[0];
    line("const");
    indent_++;
    std::string counter = fresh("Counter");
    line(counter + ": integer = 0;");
    // Only readable as far as the statements go: it isn't in int_vars, so none of them assigns to
    // it.
    int_names.push_back(counter);
    // Ten values, one for each element of the array type, which runs from 1 to 10.
    line(fresh("Primes") + ": " + g.vec + " = (2, 3, 5, 7, 11, 13, 17, 19, 23, 29);");
    point_const = fresh("Origin");
    line(point_const + ": " + g.point + " = (" + g.x + ": 0; " + g.y + ": 0; " + g.tag + ": 'origin'; " + g.kind + ": " +
         g.red + "; " + g.real_field + ": 1.0);");
    line(fresh("Small") + ": " + g.bits + " = [1, 3, 5..9];");
    line(fresh("Steps") + ": array[1..3] of real = (0.5, 1.0, 2.5);");
    indent_--;
  }

  // One var section of plain integer variables, several names a declaration.
  size_t bulk_variables(size_t n) {
    top_level_++;
    line("var");
    indent_++;
    size_t made = 0;
    // Stops at n names or 200 declarations, whichever comes first. With 1 to 8 names each, 4.5 on
    // average, 200 declarations hold about 900 names, so a request for 1000 often comes back
    // short.
    for (int decls = 0; made < n && decls < list_limit; decls++) {
      std::string names;
      int per = 1 + rnd_.below(8);
      // The outer loop starts a declaration only while names are still wanted, so this one always
      // adds at least one and the declaration never begins with a bare colon.
      for (int i = 0; i < per && made < n; i++, made++) {
        std::string name = fresh(rnd_.pick(prefixes));
        names += (i ? ", " : "") + name;
        int_names.push_back(name);
        int_vars.push_back(name);
      }
      line(names + ": integer;" + (rnd_.chance(10) ? " { " + remark() + " }" : ""));
    }
    indent_--;
    return made;
  }

  void forward_declarations() {
    for (int i = 0; i < 3; i++) {
      top_level_++;
      std::string name = fresh("Later");
      // The parameter x is written without fresh(), so it is counted here.
      symbols_++;
      line("function " + name + "(x: integer): integer; forward;");
      forwards.push_back(name);
      // Callable from now on: the routines in between may use the name before its body has been
      // written, which is the point of a forward declaration.
      functions.push_back(name);
    }
  }

  // The routines share what is left of the size.
  void routines() {
    // The subtraction is unsigned, so a target the declarations have already passed is caught
    // first and leaves a budget of zero.
    size_t left = target_ > out_.size() ? target_ - out_.size() : 0;
    // About one routine for every 6000 bytes left, at least four, and no more than the top level
    // still has room for once the pending forward bodies and two spare entries are taken off.
    int count = static_cast<int>(clamp(left / 6000, 4, top_level_limit - top_level_ - forwards.size() - 2));
    // Dividing by one more than the count leaves a share the loop doesn't spend. With 600000 bytes
    // left there are up to 100 routines of 5940 bytes each.
    size_t each = left / (count + 1);
    for (int n = 0; n < count; n++) {
      // The rounds 1, 4 and 7 write forward bodies among the ordinary routines. With only four
      // rounds just one is written here, and the loop at the end writes the other two.
      if (!forwards.empty() && n % 3 == 1) {
        forward_body(each);
      } else {
        routine(each, 0);
      }
      top_level_++;
    }
    while (!forwards.empty()) forward_body(each / 4);
  }

  void forward_body(size_t budget) {
    // Taken from the back, so the bodies appear in the reverse order of their declarations.
    std::string name = forwards.back();
    forwards.pop_back();
    // The heading leaves out the parameter list, which the forward declaration already gave. The
    // body still knows the parameter as x.
    line("function " + name + ";");
    comment("the body of " + name);
    Scope scope;
    scope.ints = {"x"};
    scope.result = name;
    body(scope, budget);
  }

  // Calls to a nested routine need to know which kind it is: a function's result has to be
  // assigned, while a procedure call is a statement by itself.
  struct Routine {
    std::string name;
    bool function;
  };

  // The names a routine's statements may use besides the globals.
  struct Scope {
    std::vector<std::string> ints;  // parameters and locals of type integer
    std::string result;             // the function's name, when it is one
    // While this is empty, body() writes no labelled statement and statement() no goto.
    std::string label;              // a label of the routine, when it has one
    std::vector<Routine> nested;  // the routines nested in it
  };

  // A routine with its parameters, locals and perhaps a nested routine;
  // answers it for the routine around it.
  Routine routine(size_t budget, int depth) {
    bool function = rnd_.chance(50);
    std::string name = fresh(function ? "Compute" : "Update");
    // The second name is made for a function too, where it is never written, so the symbol count
    // comes out one higher than the text there.
    std::string a = fresh("a"), b = fresh("b");
    Scope scope;
    scope.ints = {a};
    if (function) {
      line("function " + name + "(" + a + ": integer): integer;");
      scope.result = name;
    } else {
      line("procedure " + name + "(" + a + ": integer; var " + b + ": integer);");
      scope.ints.push_back(b);
    }
    if (rnd_.chance(60)) comment(remark());
    indent_++;
    if (rnd_.chance(50)) {
      // From 10 to 99. Labels belong to their own routine, so the same number may come up again in
      // another.
      scope.label = std::to_string(10 + rnd_.below(90));
      line("label " + scope.label + ";");
      symbols_++;
    }
    if (rnd_.chance(40)) {
      line("const");
      line("  " + fresh("Local") + " = " + std::to_string(rnd_.below(100)) + ";");
    }
    line("var");
    std::string locals;
    for (int i = 0; i < 3; i++) {
      std::string l = fresh("local");
      locals += (i ? ", " : "") + l;
      scope.ints.push_back(l);
    }
    // A local that shadows a global of the same name.
    std::string shadow = rnd_.pick(int_vars);
    // A second symbol under an old name, so fresh() didn't count it. Every name in int_vars is an
    // integer, as this local is, so hiding the global leaves the statements that use the name
    // valid.
    symbols_++;
    line("  " + locals + ", " + shadow + ": integer;");
    scope.ints.push_back(shadow);
    // Depths 0 and 1 may nest, which gives at most three levels. The inner routine gets a fifth of
    // the budget and the outer keeps the rest: 5000 splits into 1000 and 4000. It is written here
    // because Pascal wants it between the declarations and the begin.
    if (depth < 2 && rnd_.chance(40)) {
      scope.nested.push_back(routine(budget / 5, depth + 1));
      budget -= budget / 5;
    }
    indent_--;
    body(scope, budget);
    // Only an outermost routine can be called from the rest of the program; a nested one is known
    // to its parent through the returned Routine. Adding the name after the body also keeps the
    // routine from calling itself.
    if (depth == 0) (function ? functions : procedures).push_back(name);
    return {name, function};
  }

  // begin ... end; of a routine, filled with statements up to the budget.
  void body(const Scope& scope, size_t budget) {
    size_t start = out_.size();
    line("begin");
    indent_++;
    // The budget counts characters from the begin on, and the last statement may run past it. The
    // same goes for entries: from 199, a statement of 30 leads to 229, and the two closing
    // statements below make 231, still under 255.
    for (int entries = 0; out_.size() - start < budget && entries < body_limit;)
      entries += statement(scope, 0, entries > 0);
    if (!scope.result.empty()) {
      // When the budget was too small for any statement, this semicolon follows the begin itself
      // and leaves an empty statement, which Pascal accepts.
      separate();
      line(scope.result + " := " + int_expression(scope, 1));
    }
    if (!scope.label.empty()) {
      separate();
      // Every goto that statement() writes for this scope finds its target here, in the same
      // routine.
      line(scope.label + ": writeln('done')");
    }
    indent_--;
    line("end;");
  }

  void main_body() {
    line("begin");
    indent_++;
    Scope scope;
    // Starting at depth 1 rules out the long begin ... end form, so a statement adds at most four
    // entries and the forty stay within 160. The empty scope limits them to global names, without
    // labels or nested routines.
    for (int n = 0; n < 40; n++) statement(scope, 1, n > 0);
    indent_--;
    line("end.");
  }

  // ---- Statements and expressions ----

  std::string int_name(const Scope& scope) {
    if (!scope.ints.empty() && rnd_.chance(50)) return rnd_.pick(scope.ints);
    return rnd_.pick(int_names);
  }
  // For places that need a variable: the left side of an assignment, a loop variable or an
  // argument for a var parameter. int_name() may also answer a constant.
  std::string int_var(const Scope& scope) {
    if (!scope.ints.empty() && rnd_.chance(50)) return rnd_.pick(scope.ints);
    return rnd_.pick(int_vars);
  }

  std::string int_expression(const Scope& scope, int depth) {
    const Group& g = rnd_.pick(groups_);
    // Beyond depth 2 only the first four forms remain, and none of them recurses. Starting from 0
    // with two operands at each level, there are at most eight calls at depth 3.
    int choice = rnd_.below(depth > 2 ? 4 : 12);
    switch (choice) {
      case 0: return std::to_string(rnd_.below(1000));
      case 1: case 2: return int_name(scope);
      case 3: return g.pt + "." + g.x;
      case 4: return "(" + int_expression(scope, depth + 1) + " + " + int_expression(scope, depth + 1) + ")";
      // The operands stand without parentheses, so Pascal's precedence may group them differently
      // from the calls that made them. Any grouping is still a valid integer expression.
      case 5: return int_expression(scope, depth + 1) + " * " + int_expression(scope, depth + 1);
      case 6: return int_expression(scope, depth + 1) + (rnd_.chance(50) ? " div " : " mod ") + "(1 + " + int_name(scope) + ")";
      case 7: return "(" + int_name(scope) + (rnd_.chance(50) ? " shl " : " shr ") + "2 xor " + int_name(scope) + ")";
      case 8: return "ord(" + g.ch + ") - abs(" + int_expression(scope, depth + 1) + ")";
      case 9: return g.v + "[" + std::to_string(1 + rnd_.below(10)) + "]";
      case 10: return functions.empty() ? int_name(scope) : rnd_.pick(functions) + "(" + int_expression(scope, depth + 1) + ")";
      default: return g.pp + "^." + g.y + " - Length(" + g.s + ")";
    }
  }

  std::string condition(const Scope& scope) {
    const Group& g = rnd_.pick(groups_);
    switch (rnd_.below(6)) {
      case 0: return int_expression(scope, 2) + " > " + int_expression(scope, 2);
      // The parentheses around comparisons here and in the later forms are required: in Pascal, or
      // and and bind tighter than the relational operators.
      case 1: return "(" + int_name(scope) + " = 0) or not " + g.ok;
      case 2: return std::to_string(rnd_.below(32)) + " in " + g.b;
      case 3: return g.ch + " in ['a'..'z', '_']";
      case 4: return "odd(" + int_name(scope) + ") and (" + g.c + " <> " + g.blue + ")";
      default: return "(" + g.head + " <> nil) and (" + int_name(scope) + " <= " + int_name(scope) + ")";
    }
  }

  // Statements of a list inside repeat ... until; answers the entries they add to it.
  int statements(const Scope& scope, int depth, int n) {
    int entries = 0;
    for (int i = 0; i < n; i++) entries += statement(scope, depth, i > 0);
    return entries;
  }

  // One statement, on lines of its own, after a semicolon when it follows
  // another. Answers the number of entries it adds to its statement list: a
  // comment is one, and a begin ... end adds its statements to the list
  // around it, so it nests only at the top of a body.
  int statement(const Scope& scope, int depth, bool after_another) {
    // Comes before the remark, so the semicolon ends the previous statement's line and not the
    // comment's.
    if (after_another) separate();
    const Group& g = rnd_.pick(groups_);
    // From depth 3 on only the kinds 0 to 9 are left, which write no inner statement, so the
    // recursion ends.
    int kinds = depth >= 3 ? 10 : 19;
    int entries = 1;
    if (rnd_.chance(6)) {
      comment(remark());
      entries++;
    }
    switch (rnd_.below(kinds)) {
      case 0: case 1:
        line(int_var(scope) + " := " + int_expression(scope, 0));
        break;
      case 2:
        line(g.pt + "." + g.tag + " := Copy(" + g.s + ", 1, 3) + " +
             (string_consts.empty() ? "'x'" : rnd_.pick(string_consts)));
        break;
      case 3:
        line(g.r + " := " + g.r + " * 2.5 + sqrt(abs(" + g.r + ")) / (1.0 + Ratio)");
        break;
      case 4:
        line(g.ch + " := chr(ord(UpCase(" + g.ch + ")) + 1)");
        break;
      case 5:
        // All elements lie within the base range 0..31, and the subrange starts at 14 at most, so
        // it always runs upwards to 20.
        line(g.b + " := " + g.b + " + [" + std::to_string(rnd_.below(10)) + ", " + std::to_string(10 + rnd_.below(5)) +
             "..20] - [" + std::to_string(rnd_.below(32)) + "]");
        break;
      case 6:
        line("writeln('" + rnd_.pick(words) + " = ', " + int_name(scope) + ":6, " + g.r + ":8:2, ' ', " + g.s + ")");
        break;
      case 7:
        // Tries a nested routine first, then a global procedure. While neither is available, as in
        // the first routines, the case goes on to the array assignment.
        if (!scope.nested.empty() && rnd_.chance(50)) {
          const Routine& r = rnd_.pick(scope.nested);
          std::string argument = int_expression(scope, 1);
          // The procedure's second parameter is a var parameter, so its argument must come from
          // int_var(); a constant or an expression would not be valid.
          line(r.function ? int_var(scope) + " := " + r.name + "(" + argument + ")"
                          : r.name + "(" + argument + ", " + int_var(scope) + ")");
          break;
        }
        if (!procedures.empty()) {
          line(rnd_.pick(procedures) + "(" + int_expression(scope, 1) + ", " + int_var(scope) + ")");
          break;
        }
        [[fallthrough]];
      case 8:
        // The index is brought into the array's bounds for values from 0 up: 27 mod 10 + 1 gives
        // 8.
        line(g.v + "[" + int_name(scope) + " mod 10 + 1] := " + int_expression(scope, 1));
        break;
      case 9:
        line("begin " + g.g + "[1, " + std::to_string(1 + rnd_.below(4)) + "] := Escape; " + g.pp + "^." + g.x +
             " := " + g.head + "^." + g.node_value + " end");
        // The begin ... end holds two statements, which count as two entries.
        entries++;
        break;
      case 10:
        line("if " + condition(scope) + " then");
        indent_++;
        // No semicolon may come first: after then it would form an empty statement and cut the
        // real one off from the if.
        statement(scope, depth + 1, false);
        indent_--;
        // If the inner statement is an if without an else, Pascal attaches this else to that inner
        // one, whatever the indentation shows. The program is valid either way.
        if (rnd_.chance(50)) {
          line("else");
          indent_++;
          statement(scope, depth + 1, false);
          indent_--;
        }
        break;
      case 11:
        line("while " + condition(scope) + " do");
        indent_++;
        statement(scope, depth + 1, false);
        indent_--;
        break;
      case 12:
        line("repeat");
        indent_++;
        // repeat takes a whole list up to until, so one to four statements need no begin ... end
        // around them.
        statements(scope, depth + 1, 1 + rnd_.below(4));
        indent_--;
        line("until " + condition(scope));
        break;
      case 13: {
        std::string v = int_var(scope);
        bool up = rnd_.chance(60);
        line("for " + v + " := " + (up ? "1 to " : "10 downto ") + int_expression(scope, 2) + " do");
        indent_++;
        statement(scope, depth + 1, false);
        indent_--;
        break;
      }
      case 14:
        line("case " + g.c + " of");
        indent_++;
        line(g.red + ": " + int_var(scope) + " := 1;");
        line(g.green + ", " + g.blue + ":");
        indent_++;
        statement(scope, depth + 1, false);
        indent_--;
        // This semicolon makes the else belong to the case. Without it, an inner if would take the
        // else for itself.
        separate();
        line("else " + g.c + " := succ(" + g.red + ")");
        indent_--;
        line("end");
        break;
      case 15:
        line("with " + g.pt + " do");
        indent_++;
        // Inside the with, the fields go by their bare names. Their numbers are unique, so no
        // local or global can be confused with them.
        line("begin " + g.x + " := " + g.y + " + 1; " + g.tag + " := 'w'; if " + g.kind + " = " + g.red + " then " +
             g.real_field + " := 0.5 end");
        indent_--;
        break;
      case 16:
        if (depth == 0) {
          line("begin");
          indent_++;
          // The inner statements replace the one entry counted for the block itself: five of one
          // entry each give 1 + 5 - 1 = 5.
          entries += statements(scope, depth + 1, 2 + rnd_.below(6)) - 1;
          indent_--;
          line("end");
          break;
        }
        [[fallthrough]];
      case 17:
        // Also reached from the block form at inner depths. A scope without a label moves on to
        // the last form.
        if (!scope.label.empty()) {
          line("if " + int_name(scope) + " < 0 then goto " + scope.label);
          break;
        }
        [[fallthrough]];
      default:
        line("begin new(" + g.pp + "); " + g.pp + "^ := " + g.pt + "; dispose(" + g.pp + ") end");
        // Three statements in the block, one of them already counted.
        entries += 2;
        break;
    }
    return entries;
  }
};

// DEPTH routines, each declared inside the one before, whose bodies use
// their own, their parameter's, an outer routine's and the program's names
// and a field through a with statement; then a main body of DEPTH nested
// with statements. Every name is looked up from the innermost scope out.
std::string nested_program(int depth) {
  std::string out = "program Nested" + std::to_string(depth) + ";\n"
                    "type PRec = ^Rec; Rec = record a, b: integer; next: PRec end;\n"
                    "var g: integer; r: Rec;\n";
  // The headings go from the outermost routine inwards and the bodies below from the innermost
  // outwards. For a depth of 2 the order is the heading of q1, the heading of q2, the body of q2,
  // the body of q1.
  for (int k = 1; k <= depth; k++) {
    std::string n = std::to_string(k);
    // The indentation starts over every 40 levels. If it grew with the depth, the text would grow
    // with its square, and the time per depth would no longer show linear growth.
    out += std::string(k % 40, ' ') + "procedure q" + n + "(x: integer); var y" + n + ": integer;\n";
  }
  for (int k = depth; k >= 1; k--) {
    std::string n = std::to_string(k), outer = std::to_string(k > 1 ? k - 1 : 1);
    out += std::string(k % 40, ' ') + "begin y" + n + " := x + g; with r do a := b + y" + n + " end;\n";
    if (k > 1) out += std::string(k % 40, ' ') + "{ q" + n + " ends; y" + outer + " is seen again }\n";
  }
  out += "begin\n";
  // Odd levels open r, even ones the record its next field points to. The first level is odd, so
  // next always has a record around it to be found in.
  for (int k = 1; k <= depth; k++) out += std::string(k % 40, ' ') + (k % 2 ? "with r do\n" : "with next^ do\n");
  out += "a := b + g\nend.\n";
  return out;
}

bool write_all(const std::string& text) {
  // A failed write may show only when the buffer is emptied, so the flush is part of the check.
  return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  bool nested = argc == 3 && std::string(argv[1]) == "--nested";
  if (argc < 2 || argc > 3 || (argc == 3 && !nested && argv[1][0] == '-')) {
    std::fputs("use: portel-bench-generate KILOBYTES [SEED]\n"
               "     portel-bench-generate --nested DEPTH\n", stderr);
    return 1;
  }
  if (nested) {
    if (write_all(nested_program(std::atoi(argv[2])))) return 0;
    std::fputs("portel-bench-generate: error writing standard output\n", stderr);
    return 1;
  }
  // Text that isn't a number reads as 0, and the lower bounds in program() then give the smallest
  // program.
  size_t kilobytes = std::strtoul(argv[1], nullptr, 10);
  uint64_t seed = argc == 3 ? std::strtoull(argv[2], nullptr, 10) : 1;
  std::string text = Generator(kilobytes * 1024, seed).program();
  if (!write_all(text)) {
    std::fputs("portel-bench-generate: error writing standard output\n", stderr);
    return 1;
  }
  return 0;
}
