# Outlines the hidden blocks of a zqdump listing, to show what a library merge
# copied. For each block: its own line, its text, then one line per element
# of its contents: the node type, the first name the element declares, and
# after a colon the global names it refers to, if any (its own name left
# out), in order of first use. A global name hidden from lookup carries a
# "*". A block held by another block is outlined as an element of the outer
# one.
function depth_of(line) { match(line, /^ */); return RLENGTH / 2 }
function text_of(line) { sub(/^ */, "", line); return line }
function global_name(serial) { return names[serial] (hidden[serial] ? "*" : "") }
function flush_element() {
  if (element != "") print "  " element (refs != "" ? ":" refs : "")
  element = ""
}
BEGIN { block = -1; program = -1; table = -1 }
{
  d = depth_of($0)
  t = text_of($0)
  split(t, w, " ")

  # The program's global symbol table: "#SERIAL NAME kind=K value=V[ flags=F1,F2]".
  if (table >= 0 && d <= table) table = -1
  if (table >= 0 && d == table + 1 && w[1] ~ /^#/) {
    serial = substr(w[1], 2)
    names[serial] = w[2]
    hidden[serial] = (t ~ / flags=.[89A-F],/)
    next
  }
  if (w[1] == "N_PROGRAM") program = d
  if (w[1] == "N_SYMTAB" && d == program + 1) { table = d; next }

  if (block >= 0 && d <= block) { flush_element(); block = -1 }
  if (block >= 0) {
    if (d == block + 1 && w[1] == "N_TEXT") { print "  " t; next }
    if (d == block + 2) { flush_element(); element = w[1]; own = ""; refs = ""; delete seen; next }
    if (own == "" && w[1] == "N_SYMBOL") {
      own = w[2]
      element = element " " global_name(own)
    } else if (w[1] == "N_NAME" && w[2] >= 0 && (w[2] in names) && w[2] != own && !(w[2] in seen)) {
      seen[w[2]] = 1
      refs = refs " " global_name(w[2])
    }
    next
  }
  if (w[1] == "N_HIDDEN_BLOCK") { block = d; print t }
}
END { flush_element() }
