# A big document shows its first screen at once and goes on loading on its
# page, with a progress bar and "Cancel"; once loaded, its last line is
# there. A picture of the page while it loads, in each theme.

# first_screen_document FILE: the ~100 MB catalogue the benchmarks use, its
# last line "</catalog>" before a final LF.
first_screen_document() {
  awk -v limit="${2:-100000000}" 'BEGIN {
    print "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
    print "<catalog xmlns=\"urn:example:catalog\" xmlns:x=\"urn:example:extra\">"
    for (n = 1; size < limit; ++n) {
      item = sprintf("  <!-- item %d -->\n  <item id=\"i%d\" x:kind=\"book\" price=\x27%d.50\x27>\n    <title>Title number %d &amp; more</title>\n    <description>Some text with an entity &#169; and a <em>highlight</em> inside, then a few more words to make an ordinary line.</description>\n    <data><![CDATA[raw <data> %d & more]]></data>\n    <?process item=\"%d\"?>\n    <empty flag=\"yes\"/>\n  </item>", n, n, n % 97, n, n, n)
      print item
      size += length(item) + 1
    }
    print "</catalog>"
  }' >"$E2E_HOME/work/$1"
}

# docbook_like_document FILE [BYTES [bare]]: a ~100 MB book of more, shorter
# elements than the catalogue, indented with spaces, under an internal DTD
# that declares every element and attribute (IDs and references among them):
# valid. With "bare" the same book has no DTD (its entity written out) and is
# checked for well-formedness alone.
docbook_like_document() {
  awk -v limit="${2:-100000000}" -v bare="${3:-}" 'BEGIN {
    product = "&product;"
    print "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
    if (bare) { product = "Tarnwick"; print "<book lang=\"en\">\n  <title>The Tarnwick Book</title>" } else {
    print "<!DOCTYPE book [\n<!ENTITY product \"Tarnwick\">\n<!ELEMENT book (title, chapter+)>\n<!ATTLIST book lang CDATA #IMPLIED>"
    print "<!ELEMENT chapter (title, para*, section+)>\n<!ATTLIST chapter id ID #REQUIRED>"
    print "<!ELEMENT section (title, (para|itemizedlist|programlisting|note)+)>\n<!ATTLIST section id ID #REQUIRED role CDATA #IMPLIED>"
    print "<!ELEMENT title (#PCDATA|emphasis)*>\n<!ELEMENT para (#PCDATA|emphasis|xref|filename|literal)*>"
    print "<!ELEMENT emphasis (#PCDATA)>\n<!ATTLIST emphasis role (bold|italic) \"italic\">"
    print "<!ELEMENT xref EMPTY>\n<!ATTLIST xref linkend IDREF #REQUIRED>"
    print "<!ELEMENT filename (#PCDATA)>\n<!ATTLIST filename class CDATA \"file\">\n<!ELEMENT literal (#PCDATA)>"
    print "<!ELEMENT itemizedlist (listitem+)>\n<!ATTLIST itemizedlist mark CDATA \"bullet\">\n<!ELEMENT listitem (para+)>"
    print "<!ELEMENT programlisting (#PCDATA)>"
    print "<!ATTLIST programlisting language CDATA #IMPLIED xml:space (preserve) #FIXED \"preserve\">"
    print "<!ELEMENT note (para+)>\n]>\n<book lang=\"en\">\n  <title>The &product; Book</title>" }
    for (c = 1; size < limit; ++c) {
      s = sprintf("  <chapter id=\"c%d\">\n    <title>Chapter %d</title>\n    <para>What this chapter tells about %s.</para>", c, c, product)
      for (n = 1; n <= 6; ++n) {
        s = s sprintf("\n    <section id=\"c%ds%d\"%s>\n      <title>Section <emphasis>%d</emphasis></title>", c, n, n % 3 ? "" : " role=\"advanced\"", n)
        s = s sprintf("\n      <para>A paragraph with <emphasis role=\"bold\">bold</emphasis> words, a file\n        <filename>/etc/c%ds%d.conf</filename> and a <literal>value</literal>; see\n        <xref linkend=\"c%ds1\"/>.</para>\n      <itemizedlist>", c, n, c)
        for (i = 1; i <= 3; ++i)
          s = s sprintf("\n        <listitem>\n          <para>Item %d of the list.</para>\n        </listitem>", i)
        s = s "\n      </itemizedlist>"
        s = s (n % 2 ? "\n      <note>\n        <para>Mind the <emphasis>order</emphasis>.</para>\n      </note>" : "\n      <programlisting language=\"sh\">make &amp;&amp; make install\nls -l /usr/share</programlisting>")
        s = s "\n    </section>"
      }
      s = s "\n  </chapter>"
      print s
      size += length(s) + 1
    }
    print "</book>"
  }' >"$E2E_HOME/work/$1"
}

# records_document FILE: ~100 MB of flat records of ordinary data markup, a
# line each with an ID, under an internal DTD that declares them all: valid.
records_document() {
  awk -v limit="${2:-100000000}" 'BEGIN {
    print "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE records [\n<!ELEMENT records (record*)>"
    print "<!ELEMENT record (name, email, amount, tags)>"
    print "<!ATTLIST record id ID #REQUIRED created CDATA #REQUIRED state (open|closed) \"open\">"
    print "<!ELEMENT name (#PCDATA)>\n<!ELEMENT email (#PCDATA)>\n<!ELEMENT amount (#PCDATA)>"
    print "<!ATTLIST amount currency CDATA #REQUIRED>\n<!ELEMENT tags (tag*)>\n<!ELEMENT tag (#PCDATA)>\n]>\n<records>"
    for (n = 1; size < limit; ++n) {
      s = sprintf("  <record id=\"r%d\" created=\"2024-01-%d\"%s><name>Person %d</name><email>p%d@example.org</email><amount currency=\"EUR\">%d.25</amount><tags><tag>a</tag><tag>b%d</tag></tags></record>", n, n % 28 + 1, n % 5 ? "" : " state=\"closed\"", n, n, n % 1000, n % 7)
      print s
      size += length(s) + 1
    }
    print "</records>"
  }' >"$E2E_HOME/work/$1"
}

# outline_document FILE: a ~100 MB outline without a DTD, nodes nested six
# deep, each with attributes, a label and a short note, indented by two
# spaces a level: checked for well-formedness alone.
outline_document() {
  awk -v limit="${2:-100000000}" '
    function node(depth, path,   s, i, pad) {
      pad = sprintf("%*s", 2 * depth, "")
      s = sprintf("%s<node id=\"n%s\" level=\"%d\">\n%s  <label>Node %s</label>\n%s  <note kind=\"%s\">About node %s.</note>", pad, path, depth, pad, path, pad, depth % 2 ? "odd" : "even", path)
      if (depth < 6)
        for (i = 1; i <= 3; ++i)
          s = s "\n" node(depth + 1, path "." i)
      return s "\n" pad "</node>"
    }
    BEGIN {
      print "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<outline>"
      for (t = 1; size < limit; ++t) {
        s = node(1, t)
        print s
        size += length(s) + 1
      }
      print "</outline>"
    }' >"$E2E_HOME/work/$1"
}

first_screen_at_line() {
  printf 'goto %d\n' "$FIRST_SCREEN_LAST" >&"$E2E_CONTROL"
  sleep 0.2
  e2e_has_stderr_line "Tarnwick went to $FIRST_SCREEN_LAST\$"
}

first_screen_of_a_big_document() {
  first_screen_document big.xml
  FIRST_SCREEN_LAST=$(($(wc -l <"$E2E_HOME/work/big.xml")))
  # The document is too big to read back through the clipboard, or into the
  # shell for that check: reading it took a minute, and the picture came
  # after the load had ended.
  e2e_expect_text() { :; }
  cat() { :; }
  e2e_start --theme "$1" big.xml
  unset -f cat
  e2e_picture "$1"
  # The caret reaches the last line only once the whole file is in.
  e2e_poll 120 first_screen_at_line || e2e_fail "line $FIRST_SCREEN_LAST was not reached in 120 s"
  e2e_focus
  e2e_copy End shift+Home ctrl+c
  e2e_expect_equal "</catalog>" "$E2E_TEXT" "the last line"
  e2e_quit
}
case_first_screen_of_a_big_document_light() { first_screen_of_a_big_document light; }
case_first_screen_of_a_big_document_dark() { first_screen_of_a_big_document dark; }

# The screen a person waits for once the 100 MB document is opened, its text
# coloured and its check's verdict in the error bar, against vim in an xterm
# on the same file: from the start of each until its window last changed
# (bench_KeyToScreenProbe settle; a blinking caret does not count), the
# median of the runs of each, and the peak memory of each. The figures (goals:
# at most 500 ms, the check's settle, plus twice vim's time, and at most 2.5
# times the file) go to the log and
# to build/EndToEnd/final-screen.txt; the case fails only when the program
# or the probe cannot run, never on time. A picture of the settled window.
final_screen_median() { printf '%s\n' "$@" | sort -n | sed -n "$((($# + 1) / 2))p"; }
final_screen_settled() { sed -n 's/^.*settled_ms=\([0-9]*\).*/\1/p' <<<"$1"; }
final_screen_peak() { sed -n 's/^.*peak_kb=\([0-9]*\).*/\1/p' <<<"$1"; }

# final_screen_against_vim DOCUMENT RUNS QUIET SHAPE: the document DOCUMENT
# (a function above) writes, RUNS runs of each, each settled once its window
# stayed the same for QUIET seconds (more than the program's check may take
# unchanged).
final_screen_against_vim() {
  local probe
  probe=$(dirname "$E2E_PROGRAM")/bench_KeyToScreenProbe
  if [[ ! -x $probe ]]; then
    echo "no $probe: nothing measured (build the target bench_KeyToScreenProbe)"
    return 0
  fi
  "$1" big.xml
  e2e_prepare Light
  local peer=yes run out ours=() vim=() ours_peak vim_peak
  command -v xterm >/dev/null && command -v vim >/dev/null || peer=
  for ((run = 1; run <= $2; ++run)); do
    out=$(cd "$E2E_HOME/work" && env "${E2E_ENV[@]}" TARNWICK_PROBE_PICTURE="$E2E_PICTURES/EndToEnd-$E2E_CASE.png" \
      "$probe" settle "$3" "$E2E_PROGRAM" "$E2E_HOME/work/big.xml" 2>>"$E2E_CASE_DIR/tarnwick.stderr") ||
      e2e_fail "the probe failed on the program"
    echo "program: $out"
    ours+=("$(final_screen_settled "$out")")
    ours_peak=$(final_screen_peak "$out")
    [[ -n $peer ]] || continue
    # A swap file left by the run before would make vim ask about it.
    rm -f "$E2E_HOME/work/.big.xml.swp"
    # vim checks nothing: its window is still long before 6 s.
    out=$(cd "$E2E_HOME/work" && env "${E2E_ENV[@]}" "$probe" settle 6 \
      xterm -geometry 160x50 -fa "DejaVu Sans Mono" -fs 10 -e vim -n -u NONE -N -c 'syntax on' big.xml 2>/dev/null) ||
      e2e_fail "the probe failed on vim"
    echo "vim:     $out"
    vim+=("$(final_screen_settled "$out")")
    vim_peak=$(final_screen_peak "$out")
  done
  rm -f "$E2E_HOME/work/.big.xml.swp"
  # Opening and checking may hold at most 2.5 times the file: unlike the
  # times above, memory does not swing with the machine's load.
  local size
  size=$(stat -c %s "$E2E_HOME/work/big.xml")
  if ! e2e_sanitized && awk -v o="$ours_peak" -v f="$size" 'BEGIN { exit !(o * 1024 / f > 2.5) }'; then
    e2e_fail "opening and checking 100 MB ($4) peaked at $(awk -v o="$ours_peak" -v f="$size" 'BEGIN { printf "%.2f", o * 1024 / f }') times the file (goal: at most 2.5)"
  fi
  [[ -n $peer ]] || { echo "no xterm or vim: the program alone measured"; return 0; }
  local line
  line=$(awk -v s="$4" -v o="$(final_screen_median "${ours[@]}")" -v v="$(final_screen_median "${vim[@]}")" 'BEGIN {
    printf "final screen of 100 MB, %s: %d ms, vim in an xterm %d ms, ratio %.2f (goal: at most 500 ms + 2 times vim, %d ms)", s, o, v, o / v, 500 + 2 * v }')
  echo "$line"
  echo "$line" >>"$E2E_ARTEFACTS/final-screen.txt"
  # The peak memory of the last runs, open and checked, over the file's size.
  line=$(awk -v s="$4" -v o="$ours_peak" -v v="$vim_peak" -v f="$size" 'BEGIN {
    printf "peak memory with 100 MB open and checked, %s: %.2f times the file, vim %.2f (goal: at most 2.5)", s, o * 1024 / f, v * 1024 / f }')
  echo "$line"
  echo "$line" >>"$E2E_ARTEFACTS/final-screen.txt"
}
# The catalogue the benchmarks use, and a valid book of more, shorter
# elements whose check also validates its IDs and references: one run each
# there, the check alone taking seconds.
case_final_screen_of_a_big_document_against_vim() { final_screen_against_vim first_screen_document 3 6 catalogue; }
case_final_screen_of_a_big_book_against_vim() { final_screen_against_vim docbook_like_document 1 15 DocBook-like; }
# And three more shapes, one run each: records with an ID on every one
# under their DTD, the book without its DTD, and an outline without one.
bare_docbook_like_document() { docbook_like_document "$1" "${2:-100000000}" bare; }
case_final_screen_of_big_records_against_vim() { final_screen_against_vim records_document 1 15 records; }
case_final_screen_of_a_big_bare_book_against_vim() { final_screen_against_vim bare_docbook_like_document 1 8 "DocBook-like without DTD"; }
case_final_screen_of_a_big_outline_against_vim() { final_screen_against_vim outline_document 1 8 outline; }

# Memory at rest with a document open and checked, at 1, 10 and 33 MB of two
# shapes (the DocBook-like book with its internal DTD, the catalogue), against
# the program with no document, vim in an xterm and Kate, in the same run; at
# 10 MB the program holds no more than Kate. Above
# the empty program a document holds at most 2.5 times its file from 10 MB on
# (at 1 MB the share every document takes whatever its size, its views and
# their trees, weighs more), and a smaller file of a shape never more than a
# bigger one.
final_screen_rest() { sed -n 's/^.*rest_kb=\([0-9]*\).*/\1/p' <<<"$1"; }

memory_at_rest_of_documents_against_vim() {
  local probe
  probe=$(dirname "$E2E_PROGRAM")/bench_KeyToScreenProbe
  if [[ ! -x $probe ]]; then
    echo "no $probe: nothing measured (build the target bench_KeyToScreenProbe)"
    return 0
  fi
  e2e_prepare Light
  local out empty peer=yes kate_peer=yes
  command -v xterm >/dev/null && command -v vim >/dev/null || peer=
  command -v kate >/dev/null || kate_peer=
  out=$(cd "$E2E_HOME/work" && env "${E2E_ENV[@]}" "$probe" settle 3 "$E2E_PROGRAM" 2>>"$E2E_CASE_DIR/tarnwick.stderr") ||
    e2e_fail "the probe failed on the empty program"
  empty=$(final_screen_rest "$out")
  echo "the program with no document rests at $((empty / 1024)) MB"
  local shape name mb size rest vim kate previous line
  for shape in docbook_like_document first_screen_document; do
    name=DocBook-like
    [[ $shape == first_screen_document ]] && name=catalogue
    previous=0
    for mb in 1 10 33; do
      "$shape" doc.xml $((mb * 1000000))
      size=$(stat -c %s "$E2E_HOME/work/doc.xml")
      out=$(cd "$E2E_HOME/work" && env "${E2E_ENV[@]}" "$probe" settle 6 "$E2E_PROGRAM" "$E2E_HOME/work/doc.xml" \
        2>>"$E2E_CASE_DIR/tarnwick.stderr") || e2e_fail "the probe failed on the program with $mb MB"
      rest=$(final_screen_rest "$out")
      vim=0
      if [[ -n $peer ]]; then
        rm -f "$E2E_HOME/work/.doc.xml.swp"
        out=$(cd "$E2E_HOME/work" && env "${E2E_ENV[@]}" "$probe" settle 3 \
          xterm -geometry 160x50 -fa "DejaVu Sans Mono" -fs 10 -e vim -n -u NONE -N -c 'syntax on' doc.xml 2>/dev/null) ||
          e2e_fail "the probe failed on vim"
        vim=$(final_screen_rest "$out")
      fi
      kate=0
      if [[ -n $kate_peer ]]; then
        out=$(cd "$E2E_HOME/work" && env "${E2E_ENV[@]}" "$probe" settle 3 kate -n doc.xml 2>/dev/null) ||
          e2e_fail "the probe failed on Kate"
        kate=$(final_screen_rest "$out")
      fi
      line=$(awk -v s="$name" -v m="$mb" -v r="$rest" -v e="$empty" -v v="$vim" -v k="$kate" -v f="$size" 'BEGIN {
        printf "memory at rest with %d MB open and checked, %s: %d MB, %.2f times the file above the empty program (goal: at most 2.5 from 10 MB), vim %d MB, Kate %d MB", m, s, r / 1024, (r - e) * 1024 / f, v / 1024, k / 1024 }')
      echo "$line"
      echo "$line" >>"$E2E_ARTEFACTS/final-screen.txt"
      if ! e2e_sanitized; then
        # At 10 MB no more than the peer editor of the same kind.
        ((mb != 10 || kate == 0 || rest <= kate)) ||
          e2e_fail "with 10 MB of the $name shape the program rests at $((rest / 1024)) MB, above Kate's $((kate / 1024)) MB"
        if ((mb >= 10)) && awk -v r="$rest" -v e="$empty" -v f="$size" 'BEGIN { exit !((r - e) * 1024 / f > 2.5) }'; then
          e2e_fail "$line"
        fi
        # A few megabytes either way are the allocator's, not the document's.
        ((rest + 4096 >= previous)) ||
          e2e_fail "with $mb MB of the $name shape the program rests at $((rest / 1024)) MB, below the smaller file's $((previous / 1024)) MB"
      fi
      previous=$rest
    done
  done
}
case_memory_at_rest_of_documents_against_vim() { memory_at_rest_of_documents_against_vim; }
