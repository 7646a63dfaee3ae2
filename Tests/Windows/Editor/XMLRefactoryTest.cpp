// The XML refactorings: the text before and after each, one undo restoring
// the text, and what each refuses (its query false, the text untouched).
#include "EditorFixture.h"

#include "Drawing/Clipboard_y.h"
#include "Syntax/XMLLineColoring_y.h"
#include "Windows/Editor/FoldingServices_y.h"
#include "Windows/Editor/WRAP_Values_y.h"
#include "Windows/Editor/XMLRefactory_xT.h"
#include "XML/XMLErrs_y.h"

#include <QRegularExpression>

#include <QClipboard>
#include <QGuiApplication>

#include <functional>

namespace XMLRefactoryTable {

using C = TxEditorCommand;

// Text: "|" marks the caret, "^" the other end of the selection.
struct TyRefactoryFixture : TyEditorFixture {
    explicit TyRefactoryFixture(const QString &Marked) : TyEditorFixture(Plain(Marked)) {
        int32_t c1 = 1, l1 = 1, c2 = 0, l2 = 0;
        Locate(Marked, u'|', c1, l1);
        if (!Locate(Marked, u'^', c2, l2)) {
            c2 = c1;
            l2 = l1;
        }
        Select(c1, l1, c2, l2);
    }
    static QString Plain(QString Text) { return Text.remove(u'|').remove(u'^'); }
    // Column and line of Mark in the text without the marks.
    static bool Locate(const QString &Marked, QChar Mark, int32_t &C, int32_t &L) {
        const qsizetype at = Marked.indexOf(Mark);
        if (at < 0)
            return false;
        const QString before = Plain(Marked.left(at));
        L = int32_t(before.count(u'\n')) + 1;
        C = int32_t(before.size() - (before.lastIndexOf(u'\n') + 1)) + 1;
        return true;
    }
    Ref<TxXMLRefactory> Refactory() { return Editor->getXMLRefactory().as<TxXMLRefactory>(); }
    QString Text() const { return Editor->getFullText().replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }
};

struct TyRefactoryCase {
    const char *Name;
    const char16_t *Before;
    std::function<bool(TxXMLRefactory &)> Can;
    std::function<void(TxXMLRefactory &)> Run;
    const char16_t *After; // null: refused, the text stays
};

void RunRefactoryCases(const std::vector<TyRefactoryCase> &Cases) {
    for (const TyRefactoryCase &c : Cases) {
        TyRefactoryFixture f(QString::fromUtf16(c.Before));
        const QString before = f.Text();
        const bool possible = c.Can(*f.Refactory());
        EXPECT_EQ(possible, c.After != nullptr) << c.Name;
        // The views kept in step with the text (the Outline) hear of the
        // change once, as of a typed key.
        int changed = 0;
        f.Editor->OnTextChanged = [&changed](TxEditor *) { ++changed; };
        c.Run(*f.Refactory());
        const QString expected = c.After ? QString::fromUtf16(c.After) : before;
        EXPECT_EQ(f.Text().toStdString(), expected.toStdString()) << c.Name;
        EXPECT_EQ(changed, expected != before ? 1 : 0) << c.Name;
        if (c.After && expected != before) {
            f.Editor->Exec(NewEditorCMD<C::cmdUndo>());
            EXPECT_EQ(f.Text().toStdString(), before.toStdString()) << c.Name << ": one undo";
        }
    }
}

auto Always = [](TxXMLRefactory &) { return true; };

TEST(XMLRefactory, RenamingElementsAndPrefixes) {
    struct Case {
        const char *Name;
        const char16_t *Before;
        QString Old, New;
        bool Prefix;
        const char16_t *After;
        int32_t Count, Declarations;
    };
    const Case cases[] = {
        {"elements named exactly", u"<a a='a'>\n<a/><ab/><p:a/>a</a>", "a", "b", false,
         u"<b a='a'>\n<b/><ab/><p:a/>a</b>", 2, 0},
        {"end tags with white space before their \">\"", u"<a>\n<a>x</a >\n<a></a\n>\n</a\t>", "a", "bc", false,
         u"<bc>\n<bc>x</bc >\n<bc></bc\n>\n</bc\t>", 3, 0},
        {"a name that does not occur", u"<r/>", "x", "y", false, u"<r/>", 0, 0},
        {"a new name that is no name", u"<a/>", "a", "1b", false, u"<a/>", 0, 0},
        {"a prefix with its declaration and attributes", u"<p:r xmlns:p='u' p:y='1'><p:x/></p:r>", "p", "q", true,
         u"<q:r xmlns:q='u' q:y='1'><q:x/></q:r>", 2, 1},
        {"the empty prefix to q", u"<r xmlns='u'><x/></r>", "", "q", true, u"<q:r xmlns:q='u'><q:x/></q:r>", 2, 1},
        {"p to the empty prefix", u"<p:r xmlns:p='u'><p:x/></p:r>", "p", "", true, u"<r xmlns='u'><x/></r>", 2, 1},
        {"qualified-name values of a schema",
         u"<xs:schema xmlns:xs='x'><xs:element type='xs:string'/><xs:union memberTypes='xs:int xs:byte'/></xs:schema>",
         "xs", "xsd", true,
         u"<xsd:schema xmlns:xsd='x'><xsd:element type='xsd:string'/><xsd:union memberTypes='xsd:int xsd:byte'/>"
         u"</xsd:schema>",
         3, 1},
        {"a prefix declared already", u"<p:r xmlns:p='u' xmlns:q='v'/>", "p", "q", true,
         u"<p:r xmlns:p='u' xmlns:q='v'/>", 0, 0},
        {"a prefixed attribute cannot lose its prefix", u"<p:r xmlns:p='u' p:y='1'/>", "p", "", true,
         u"<p:r xmlns:p='u' p:y='1'/>", 0, 0},
    };
    for (const Case &c : cases) {
        TyRefactoryFixture f(QString::fromUtf16(c.Before));
        const QString before = f.Text();
        const Ref<TxXMLRefactory> r = f.Refactory();
        int32_t count = -1, declarations = -1;
        int changed = 0;
        f.Editor->OnTextChanged = [&changed](TxEditor *) { ++changed; };
        if (c.Prefix) {
            EXPECT_TRUE(r->CanRenameNamespacePrefix());
            r->RenameNamespacePrefix(c.Old, c.New, declarations, count);
            EXPECT_EQ(declarations, c.Declarations) << c.Name;
        } else {
            EXPECT_TRUE(r->CanRenameElements());
            r->RenameElements(c.Old, c.New, count);
        }
        EXPECT_EQ(count, c.Count) << c.Name;
        EXPECT_EQ(f.Text().toStdString(), QString::fromUtf16(c.After).toStdString()) << c.Name;
        EXPECT_EQ(changed, f.Text() != before ? 1 : 0) << c.Name << ": the views hear of it once";
        if (f.Text() != before) {
            f.Editor->Exec(NewEditorCMD<C::cmdUndo>());
            EXPECT_EQ(f.Text().toStdString(), before.toStdString()) << c.Name << ": one undo";
        }
    }
}

// A rename over many lines is one edit of them all: the renamed text and
// the text after one undo and one redo are exact, byte for byte, also on
// lines with wide characters, several renames, none, and a line too long for
// one byte per character; a caret in a renamed name stays on its line.
TEST(XMLRefactory, RenamingOverManyLinesIsOneExactStep) {
    QString before = QStringLiteral("<r>\n");
    for (int n = 0; n < 1000; ++n) {
        switch (n % 5) {
        case 0:
            before += QStringLiteral("  <a n='%1'>text</a>\n").arg(n);
            break;
        case 1:
            before += QStringLiteral("  <a/><b>\u00e9\u4e2d</b><a x='a'>a</a><ab/>\n");
            break;
        case 2:
            before += QStringLiteral("  <!-- <a/> --> a <p:a/>\n");
            break;
        case 3:
            before += QStringLiteral("  <a\n    y='1'\n  >\n  </a\n  >\n");
            break;
        default:
            before += QStringLiteral("  <a>") + QString(n % 200 == 4 ? 20000 : 3, u'\u4e2d') + QStringLiteral("</a>\n");
        }
    }
    before += QStringLiteral("</r>");
    // Every start, empty-element and end tag named a, and nothing else.
    QString after = before;
    after.replace(QStringLiteral("<a "), QStringLiteral("<elem "))
        .replace(QStringLiteral("<a>"), QStringLiteral("<elem>"))
        .replace(QStringLiteral("<a/>"), QStringLiteral("<elem/>"))
        .replace(QStringLiteral("<a\n"), QStringLiteral("<elem\n"))
        .replace(QStringLiteral("</a>"), QStringLiteral("</elem>"))
        .replace(QStringLiteral("</a\n"), QStringLiteral("</elem\n"));
    // The comment's names are no tags.
    after.replace(QStringLiteral("<!-- <elem/> -->"), QStringLiteral("<!-- <a/> -->"));
    TyRefactoryFixture f(before);
    f.Select(4, 2, 4, 2);
    int32_t count = -1;
    f.Refactory()->RenameElements(QStringLiteral("a"), QStringLiteral("elem"), count);
    EXPECT_EQ(count, after.count(QStringLiteral("<elem")));
    ASSERT_TRUE(f.Text() == after);
    EXPECT_EQ(f.Editor->getLine1(), 2);
    f.Editor->Exec(NewEditorCMD<C::cmdUndo>());
    ASSERT_TRUE(f.Text() == before) << "one undo";
    f.Editor->Exec(NewEditorCMD<C::cmdRedo>());
    ASSERT_TRUE(f.Text() == after) << "one redo";
    f.Editor->Exec(NewEditorCMD<C::cmdUndo>());
    EXPECT_TRUE(f.Text() == before) << "undo after redo";
}

// A text longer than the stretches a rename works in is renamed in one
// step all the same, tags that span lines across a stretch's end included,
// and its colouring states end as a full rescan leaves them.
TEST(XMLRefactory, RenamingMoreThanOneStretchIsOneExactStep) {
    // Long lines keep the undo, which runs line by line, short.
    const QString inner = QStringLiteral("<a>t</a>").repeated(300),
                  other = QStringLiteral("<b>\u00e9</b><a/>").repeated(300);
    QString before = QStringLiteral("<r>\n");
    for (int n = 0; n < 2000; ++n)
        before += n % 2 ? QStringLiteral("  <a\n   n='%1'>%2</a\n  ><a/>\n").arg(n).arg(inner)
                        : QStringLiteral("  <a n='%1'>%2</a> <!-- <a> -->\n").arg(n).arg(other);
    before += QStringLiteral("</r>");
    ASSERT_GT(before.size(), 11 << 19);
    QString after = before;
    for (const char *tag : {"<a\n", "</a\n", "<a/>", "<a ", "<a>", "</a>"})
        after.replace(QString::fromLatin1(tag), QString::fromLatin1(tag).replace(u'a', QStringLiteral("elem")));
    after.replace(QStringLiteral("<!-- <elem> -->"), QStringLiteral("<!-- <a> -->"));
    TyRefactoryFixture f(before);
    int32_t count = -1;
    f.Refactory()->RenameElements(QStringLiteral("a"), QStringLiteral("elem"), count);
    EXPECT_EQ(count, 603000);
    ASSERT_TRUE(f.Text() == after);
    const Ref<IxTextItems> items = f.Editor->getTextItems();
    std::vector<uint32_t> states;
    for (Int64 l = 1; l <= items->getCount(); ++l)
        states.push_back(items->getItems(l)->StateNumber);
    f.Editor->UpdateNonVisualHighlighter();
    for (Int64 l = 1; l <= items->getCount(); ++l)
        ASSERT_EQ(items->getItems(l)->StateNumber, states[size_t(l - 1)]) << "line " << l;
    f.Editor->Exec(NewEditorCMD<C::cmdUndo>());
    ASSERT_TRUE(f.Text() == before) << "one undo";
    f.Editor->Exec(NewEditorCMD<C::cmdRedo>());
    ASSERT_TRUE(f.Text() == after) << "one redo";
}

// Every line's saved state (stacks, depth changes, rows, panic) and the
// list's totals, then the same after a full rescan of the text as it is.
void ExpectStatesOfAFullRescan(TxEditor &Editor, const std::string &What) {
    const Ref<IxTextItems> items = Editor.getTextItems();
    const Ref<IxTextListRD> list = Editor.getTextList();
    const auto states = [&] {
        std::vector<uint32_t> numbers;
        for (Int64 l = 1; l <= items->getCount(); ++l)
            numbers.push_back(items->getItems(l)->StateNumber);
        numbers.push_back(uint32_t(list->getTotalDelta()));
        numbers.push_back(uint32_t(list->getTotalPanic()));
        return numbers;
    };
    const std::vector<uint32_t> kept = states();
    Editor.UpdateNonVisualHighlighter();
    const std::vector<uint32_t> fresh = states();
    for (size_t k = 0; k < fresh.size(); ++k)
        ASSERT_EQ(kept[k], fresh[k]) << What << ": line " << k + 1 << " (after the lines: the totals)";
}

// A rename keeps the lines' saved states instead of rescanning them: they
// are those of a full rescan, after the rename, its undo and its redo, also
// where a tag spans lines, gains or loses a prefix, ends the text unclosed,
// has wide characters or a "/" in its name, and where the name stands in
// markup that is no tag (read by the tokenizer, not the fast scan).
TEST(XMLRefactory, RenamedLinesKeepTheStatesOfAFullRescan) {
    const struct {
        const char *Name;
        const char16_t *Before;
        QString Old, New;
        const char16_t *After;
    } cases[] = {
        {"tags over lines gain a prefix", u"<r>\n<a\n x='1'\n/><a>t</a\n><a/b/>\n<a>\n</a></r>", "a", "p:a",
         u"<r>\n<p:a\n x='1'\n/><p:a>t</p:a\n><a/b/>\n<p:a>\n</p:a></r>"},
        {"the prefix goes, the text ends in a tag", u"<r>\n<p:a>x</p:a>\n<p:a", "p:a", "a", u"<r>\n<a>x</a>\n<a"},
        {"wide names", u"<r>\n<\u00e9>t</\u00e9><\u00e9/>\n</r>", QStringLiteral("\u00e9"),
         QStringLiteral("\u4e2d\u6587"), u"<r>\n<\u4e2d\u6587>t</\u4e2d\u6587><\u4e2d\u6587/>\n</r>"},
        {"names that are no tags stay",
         u"<!DOCTYPE r [\n<!ELEMENT a ANY>\n]>\n<r x='<a>'>\n<!--\n<a>\n-->\n<![CDATA[<a>]]><?a "
         u"<a>?><a/>\n<a>&amp;</a>\n"
         u"</r>",
         "a", "b",
         u"<!DOCTYPE r [\n<!ELEMENT a ANY>\n]>\n<r x='<a>'>\n<!--\n<a>\n-->\n<![CDATA[<a>]]><?a "
         u"<a>?><b/>\n<b>&amp;</b>\n"
         u"</r>"},
    };
    for (const auto &c : cases) {
        TyRefactoryFixture f(QString::fromUtf16(c.Before));
        int32_t count = 0;
        f.Refactory()->RenameElements(c.Old, c.New, count);
        ASSERT_EQ(f.Text().toStdString(), QString::fromUtf16(c.After).toStdString()) << c.Name;
        ExpectStatesOfAFullRescan(*f.Editor, std::string(c.Name) + ", renamed");
        f.Editor->Exec(NewEditorCMD<C::cmdUndo>());
        ASSERT_EQ(f.Text().toStdString(), QString::fromUtf16(c.Before).toStdString()) << c.Name;
        ExpectStatesOfAFullRescan(*f.Editor, std::string(c.Name) + ", undone");
        f.Editor->Exec(NewEditorCMD<C::cmdRedo>());
        ExpectStatesOfAFullRescan(*f.Editor, std::string(c.Name) + ", redone");
    }
}

// A rename that makes a line too long to be coloured puts the document in
// panic, as any edit of the line would.
TEST(XMLRefactory, RenamingALineBeyondTheColouringLengthPanics) {
    const QString line = QStringLiteral("<a>") + QString(10000000 - 8, u'x') + QStringLiteral("</a>");
    TyRefactoryFixture f(QStringLiteral("<r>\n") + line + QStringLiteral("\n</r>"));
    ASSERT_FALSE(f.Editor->getPanic());
    int32_t count = 0;
    f.Refactory()->RenameElements(QStringLiteral("a"), QStringLiteral("abc"), count);
    EXPECT_EQ(count, 1);
    EXPECT_TRUE(f.Editor->getPanic());
    ExpectStatesOfAFullRescan(*f.Editor, "renamed");
}

// What a view of the editor keeps of each line and of the document, after
// an edit: the text, colouring stacks, bookmarks, rows and folds of each
// line, the wrap measures and long-line scan kept for a line, the markers,
// the selection, and how often the editor's text handlers ran.
struct TyViewState {
    explicit TyViewState(TyRefactoryFixture &F) : Editor(F.Editor.get()) {
        Editor->OnTextBefore = [this](TxEditor *, const Ref<IxMarkupPoint> &, const Ref<IxMarkupPoint> &) {
            ++Befores;
        };
        Editor->OnText = [this](TxEditor *, const Ref<IxMarkupPoint> &, const Ref<IxMarkupPoint> &,
                                const Ref<IxMarkupPoint> &) { ++Texts; };
        Editor->OnTextAfter = [this](TxEditor *, const Ref<IxMarkupPoint> &, const Ref<IxMarkupPoint> &,
                                     const Ref<IxMarkupPoint> &) { ++Afters; };
    }
    std::vector<std::string> Lines() {
        std::vector<std::string> lines;
        const Ref<IxTextItems> items = Editor->getTextItems();
        const Ref<IyFoldingService> folding = Editor->getFoldingService();
        const Ref<CyXMLLineColoring> coloring = Editor->getLineColoring().as<CyXMLLineColoring>();
        for (int32_t l = 1; l <= items->getCount(); ++l) {
            const PxItem item = items->getItems(l);
            Ref<IyWrapInfo> wrap;
            const bool wrapped = Editor->getLayout().getWrapInfoCache()->Retrieve(item->UniqueID, wrap);
            int32_t at = 0;
            Int64 g = 0, s = 0;
            const bool restart = coloring && item->TextUTF16.Count > 70000 &&
                                 coloring->RestartPoint(l, l == items->getCount(), 69000, at, g, s);
            lines.push_back(QStringLiteral("%1|g%2 s%3 b%4 r%5 f%6%7 w%8:%9 x%10:%11:%12:%13")
                                .arg(item->TextUTF16.getAsString().left(60))
                                .arg(item->getStackG())
                                .arg(item->getStackS())
                                .arg(item->getBookmark())
                                .arg(item->getRowCount())
                                .arg(folding->getLineIsVisible(l) ? 1 : 0)
                                .arg(folding->getLineIsFolded(l) ? 1 : 0)
                                .arg(wrapped ? 1 : 0)
                                .arg(wrapped ? *wrap->getCount() : -1)
                                .arg(restart ? 1 : 0)
                                .arg(at)
                                .arg(g)
                                .arg(s)
                                .toStdString());
        }
        const Ref<IxMarkupMarkers> markers = Editor->getMarkupMarkers();
        for (int32_t i = 1; i <= markers->getCount(); ++i) {
            const Ref<IxMarkupMarker> m = markers->getMarkersByIndex(i);
            lines.push_back(QStringLiteral("marker %1:%2-%3:%4")
                                .arg(m->getMPMin()->getL())
                                .arg(m->getMPMin()->getC())
                                .arg(m->getMPMax()->getL())
                                .arg(m->getMPMax()->getC())
                                .toStdString());
        }
        lines.push_back(QStringLiteral("selection %1:%2 %3:%4 handlers %5 %6 %7")
                            .arg(Editor->getLine1())
                            .arg(Editor->getLinepos1())
                            .arg(Editor->getLine2())
                            .arg(Editor->getLinepos2())
                            .arg(Befores)
                            .arg(Texts)
                            .arg(Afters)
                            .toStdString());
        return lines;
    }
    TxEditor *Editor;
    int Befores = 0, Texts = 0, Afters = 0;
};

// A rename tells the editor of its lines at once; the views end as the same
// edits made line by line, each with its own text events, leave them: a
// folded stretch, a fold on the caret's line (which opens), bookmarks, error
// markers within and after renamed names, wrapped lines and a line long enough to be measured and
// scanned in pieces (whose measures and scan are carried to its new text).
TEST(XMLRefactory, RenamingLeavesTheViewsAsEditsLineByLine) {
    QString text = QStringLiteral("<r>\n  <a>") + QStringLiteral("<i/>").repeated(20000) + QStringLiteral("</a><a/>\n");
    // Fewer lines than the wrap cache has slots: a look at every line does
    // not push out the one it looks at next.
    for (int n = 0; n < 16; ++n)
        text += n % 4 == 1   ? QStringLiteral("  <b>\n    <a n='%1'>t</a>\n  </b>\n").arg(n)
                : n % 4 == 2 ? QStringLiteral("  <!-- <a/> -->\n  <a\n   x='1'/>\n")
                             : QStringLiteral("  <a n='%1'>text</a> <a>\u00e9</a>\n").arg(n);
    text += QStringLiteral("</r>");
    const auto prepare = [&](TyRefactoryFixture &F) {
        F.Editor->setTextOptions(F.Editor->getTextOptions() + TxTextOption::toFolding + TxTextOption::toTextWrap);
        F.Editor->repaint();
        F.Editor->getFoldingService()->FoldLine(4);
        F.Editor->getFoldingService()->FoldLine(12);
        for (const auto &[line, mark] : {std::pair{3, 1}, {5, 2}, {9, 3}})
            F.Editor->getTextItems()->setBookmark(line, uint8_t(mark));
        Ref<IyGUID> guid;
        for (const auto &[l1, c1, l2, c2] :
             {std::array{3, 4, 3, 5}, {3, 12, 3, 20}, {5, 4, 6, 3}, {2, 80005, 2, 80010}})
            F.Editor->CreateMarker(New<CyXMLLocation>(QStringLiteral("file:///tmp/doc.xml"), l1, c1, l2, c2), true,
                                   nullptr, guid);
        // The caret on a folded line, which an edit opens, in a name.
        F.Select(4, 4, 4, 4);
        F.Editor->repaint();
        // The long line measured in pieces, as a wrapper leaves it.
        Ref<IyWrapInfo> info;
        F.Editor->getLayout().getWrapInfoCache()->Retrieve(F.Editor->getTextItems()->getItems(2)->UniqueID, info);
        const Ref<CyWrapInfo> windowed = info.as<CyWrapInfo>();
        ASSERT_TRUE(windowed);
        windowed->Windowed = true;
        windowed->CharWidth = 7;
        windowed->ChunkXs = {0, 7000, 14000};
    };
    TyRefactoryFixture byRename(text), byLine(text);
    prepare(byRename);
    prepare(byLine);
    TyViewState renamed(byRename), lineByLine(byLine);
    const std::vector<std::string> start = renamed.Lines();
    ASSERT_EQ(start, lineByLine.Lines());

    int32_t count = 0;
    byRename.Refactory()->RenameElements(QStringLiteral("a"), QStringLiteral("elem"), count);
    {
        using B = TxEditorBlockUpdate;
        TyEditorBlockUpdateScope block(byLine.Editor.get(),
                                       {B::BlockUpdateCanvas, B::BlockUpdateCaret, B::BlockUpdateText,
                                        B::BlockUpdateUndoRedo, B::BlockUpdateXMLHighlighter});
        const QString name = QStringLiteral("elem");
        const QRegularExpression tag(QStringLiteral("</?(a)(?=[\\s/>]|$)"));
        const Ref<IxTextItems> items = byLine.Editor->getTextItems();
        for (int32_t l = 1; l <= items->getCount(); ++l) {
            const QString line = items->getItems(l)->TextUTF16.getAsString();
            TxArrayOfTextListMarker markers;
            for (auto m = tag.globalMatch(line); m.hasNext();) {
                const QRegularExpressionMatch found = m.next();
                if (!line.left(found.capturedStart()).contains(QStringLiteral("<!--")))
                    markers.push_back({int32_t(found.capturedStart(1)) + 1, 1,
                                       reinterpret_cast<const char16_t *>(name.utf16()), int32_t(name.size())});
            }
            if (!markers.empty())
                byLine.Editor->getMarkupDocument()->ReplaceOnLine(l, markers);
        }
    }
    ASSERT_EQ(byRename.Text().toStdString(), byLine.Text().toStdString());
    ASSERT_GT(count, 20);
    const std::vector<std::string> after = renamed.Lines();
    EXPECT_EQ(after, lineByLine.Lines());
    // The states compared are those the edit changed; the long line's
    // measures and scan went over to its new text.
    EXPECT_NE(after, start);
    const std::string longLine = after[1];
    EXPECT_NE(longLine.find(QStringLiteral(" w1:%1 x1:").arg(2 + 6 + 80000 + 7 + 7).toStdString()), std::string::npos)
        << longLine.substr(longLine.find('|'));
    EXPECT_GT(renamed.Texts, 0);
    // Undone and redone, the rename (replayed as one edit of its lines)
    // leaves the views as the undo and redo of the edits line by line do.
    for (const C command : {C::cmdUndo, C::cmdRedo}) {
        for (TyRefactoryFixture *f : {&byRename, &byLine})
            command == C::cmdUndo ? f->Editor->Exec(NewEditorCMD<C::cmdUndo>())
                                  : f->Editor->Exec(NewEditorCMD<C::cmdRedo>());
        ASSERT_EQ(byRename.Text().toStdString(), byLine.Text().toStdString());
        EXPECT_EQ(renamed.Lines(), lineByLine.Lines()) << (command == C::cmdUndo ? "undone" : "redone");
    }
    EXPECT_EQ(byRename.Text(), byLine.Text());
}

TEST(XMLRefactory, CommentsAndCharacterData) {
    const auto comment = [](TxXMLRefactory &R) { return R.CanCommentSelection(); };
    const auto uncomment = [](TxXMLRefactory &R) { return R.CanUncommentSelection(); };
    const auto text = [](TxXMLRefactory &R) { return R.CanDeleteTextInSelection(); };
    RunRefactoryCases({
        {"comment a selection", u"<r>^<a/>|</r>", comment, [](TxXMLRefactory &R) { R.CommentSelection(); },
         u"<r><!--<a/>--></r>"},
        {"comment around an inner comment", u"<r>^<a/><!--c--><b/>|</r>", comment,
         [](TxXMLRefactory &R) { R.CommentSelection(); }, u"<r><!--<a/>--><!--c--><!--<b/>--></r>"},
        {"no empty comment at the ends", u"<r>^<!--c-->|</r>", comment, [](TxXMLRefactory &R) { R.CommentSelection(); },
         u"<r><!--c--></r>"},
        {"a selection beginning in a comment takes it in", u"<r><!--c^c--><a/>|</r>", comment,
         [](TxXMLRefactory &R) { R.CommentSelection(); }, u"<r><!--cc--><!--<a/>--></r>"},
        {"uncomment every delimiter", u"<r>^<!--a-->\n<!--b-->|</r>", uncomment,
         [](TxXMLRefactory &R) { R.UncommentSelection(); }, u"<r>a\nb</r>"},
        {"comment needs a selection", u"<r>|<a/></r>", comment, [](TxXMLRefactory &R) { R.CommentSelection(); },
         nullptr},
        // Its key is Uppercase's too, which then takes it.
        {"uncomment needs a comment", u"<r>^ab|</r>", uncomment, [](TxXMLRefactory &R) { R.UncommentSelection(); },
         nullptr},
        {"uncomment inside a comment", u"<r><!--a^b|c--></r>", uncomment,
         [](TxXMLRefactory &R) { R.UncommentSelection(); }, u"<r>abc</r>"},
        {"delete text of two siblings", u"<r>^<a>x</a><b>y</b>|</r>", text,
         [](TxXMLRefactory &R) { R.DeleteTextInSelection(); }, u"<r><a></a><b></b></r>"},
        {"upper-case keeps names and references", u"<r>^<ab c='d'>x&amp;y&#xe9;z</ab>|</r>", text,
         [](TxXMLRefactory &R) { R.UppercaseTextInSelection(); }, u"<r><ab c='d'>X&amp;Y&#xe9;Z</ab></r>"},
        {"lower-case a part of a text", u"<r>A^BC|D</r>", text, [](TxXMLRefactory &R) { R.LowercaseTextInSelection(); },
         u"<r>AbcD</r>"},
        {"text commands need a selection", u"<r>|abc</r>", text,
         [](TxXMLRefactory &R) { R.UppercaseTextInSelection(); }, nullptr},
    });
}

TEST(XMLRefactory, CopyingCharacterData) {
    {
        TyRefactoryFixture f(u"<r>^\n  <a>one\t two</a>\n  <b/>\n  <c> three </c>|\n</r>"_qs);
        const Ref<TxXMLRefactory> r = f.Refactory();
        ASSERT_TRUE(r->CanCopyTextInSelection());
        r->CopyTextInSelection();
        // One line per source line with text; the clipboard holds Linux line ends.
        EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "one two\nthree\n");
    }
    {
        // Nothing to copy leaves the clipboard as it was.
        ClipboardCopyText(QStringLiteral("kept"));
        TyRefactoryFixture f(u"<r>^<a/><b/>|</r>"_qs);
        f.Refactory()->CopyTextInSelection();
        EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "kept");
    }
}

TEST(XMLRefactory, ElementCommands) {
    RunRefactoryCases({
        {"join equal siblings", u"<r><a x='1' y='2'>o|ne</a>\n  <a y='2' x='1'>t^wo</a></r>",
         [](TxXMLRefactory &R) { return R.CanJoinElements(); }, [](TxXMLRefactory &R) { R.JoinElements(); },
         u"<r><a x='1' y='2'>onetwo</a></r>"},
        {"join refuses other values", u"<r><a x='1'>o|ne</a><a x='2'>t^wo</a></r>",
         [](TxXMLRefactory &R) { return R.CanJoinElements(); }, [](TxXMLRefactory &R) { R.JoinElements(); }, nullptr},
        {"join refuses text between", u"<r><a>o|ne</a>-<a>t^wo</a></r>",
         [](TxXMLRefactory &R) { return R.CanJoinElements(); }, [](TxXMLRefactory &R) { R.JoinElements(); }, nullptr},
        {"join refuses one element", u"<r><a>o|ne t^wo</a></r>", [](TxXMLRefactory &R) { return R.CanJoinElements(); },
         [](TxXMLRefactory &R) { R.JoinElements(); }, nullptr},
        {"split keeps the attributes on the first, declarations on both", u"<r><p:a xmlns:p='u' k='v'>on|e</p:a></r>",
         [](TxXMLRefactory &R) { return R.CanSplitElement(); }, [](TxXMLRefactory &R) { R.SplitElement(); },
         u"<r><p:a xmlns:p='u' k='v'>on</p:a><p:a xmlns:p=\"u\">e</p:a></r>"},
        {"split between two children", u"<r><a/>|<b/></r>", [](TxXMLRefactory &R) { return R.CanSplitElement(); },
         [](TxXMLRefactory &R) { R.SplitElement(); }, nullptr},
        {"delete all attributes", u"<r><a| x='1' y='2'/></r>",
         [](TxXMLRefactory &R) { return R.CanDeleteAttributes(); }, [](TxXMLRefactory &R) { R.DeleteAttributes(); },
         u"<r><a/></r>"},
        {"delete the middle attribute", u"<r><a x='1' y|='2' z='3'/></r>",
         [](TxXMLRefactory &R) { return R.CanDeleteAttribute(); }, [](TxXMLRefactory &R) { R.DeleteAttribute(); },
         u"<r><a x='1' z='3'/></r>"},
        {"delete the last attribute", u"<r><a x='1' y|='2' >t</a></r>",
         [](TxXMLRefactory &R) { return R.CanDeleteAttribute(); }, [](TxXMLRefactory &R) { R.DeleteAttribute(); },
         u"<r><a x='1'>t</a></r>"},
        {"delete an attribute on its own line", u"<r><a x='1'\n   y|='2'\n   z='3'/></r>",
         [](TxXMLRefactory &R) { return R.CanDeleteAttribute(); }, [](TxXMLRefactory &R) { R.DeleteAttribute(); },
         u"<r><a x='1'\n   z='3'/></r>"},
        {"surround an empty selection", u"<r>|</r>", [](TxXMLRefactory &R) { return R.CanSurroundWithElementTags(); },
         [](TxXMLRefactory &R) { R.SurroundWithElementTags(QStringLiteral("b")); }, u"<r><b></b></r>"},
        {"surround a selection", u"<r>^x|</r>", Always,
         [](TxXMLRefactory &R) { R.SurroundWithElementTags(QStringLiteral("p:b")); }, u"<r><p:b>x</p:b></r>"},
        {"rename both tags", u"<r><a|>x</a></r>", [](TxXMLRefactory &R) { return R.CanRenameElement(); },
         [](TxXMLRefactory &R) { R.RenameElement(QStringLiteral("bb")); }, u"<r><bb>x</bb></r>"},
        {"rename an empty-element tag", u"<r><a| k='v'/></r>", [](TxXMLRefactory &R) { return R.CanRenameElement(); },
         [](TxXMLRefactory &R) { R.RenameElement(QStringLiteral("b")); }, u"<r><b k='v'/></r>"},
        {"remove the tags, keep the content", u"<r><a| k='v'>x<b/>y</a></r>",
         [](TxXMLRefactory &R) { return R.CanRemoveElementTags(); }, [](TxXMLRefactory &R) { R.RemoveElementTags(); },
         u"<r>x<b/>y</r>"},
        // The indentation before the start tag lies outside the element.
        {"remove the tags of an indented element", u"<book>\n  <author>A|nn</author>\n</book>",
         [](TxXMLRefactory &R) { return R.CanRemoveElementTags(); }, [](TxXMLRefactory &R) { R.RemoveElementTags(); },
         u"<book>\n  Ann\n</book>"},
        {"remove the tags with the caret before the start tag", u"<book>\n  |<author>Ann</author>\n</book>",
         [](TxXMLRefactory &R) { return R.CanRemoveElementTags(); }, [](TxXMLRefactory &R) { R.RemoveElementTags(); },
         u"<book>\n  Ann\n</book>"},
        {"remove the tags with the caret in the end tag", u"<book>\n  <author>Ann</au|thor>\n</book>",
         [](TxXMLRefactory &R) { return R.CanRemoveElementTags(); }, [](TxXMLRefactory &R) { R.RemoveElementTags(); },
         u"<book>\n  Ann\n</book>"},
        {"remove the tags with the caret before the end tag", u"<book>\n  <author>Ann|</author>\n</book>",
         [](TxXMLRefactory &R) { return R.CanRemoveElementTags(); }, [](TxXMLRefactory &R) { R.RemoveElementTags(); },
         u"<book>\n  Ann\n</book>"},
        {"remove the tags of an element on lines of its own", u"<book>\n  <author>\n    A|nn\n  </author>\n</book>",
         [](TxXMLRefactory &R) { return R.CanRemoveElementTags(); }, [](TxXMLRefactory &R) { R.RemoveElementTags(); },
         u"<book>\n  \n    Ann\n  \n</book>"},
    });
}

TEST(XMLRefactory, NamesThatAreNoQualifiedNamesAreRefused) {
    for (const QString &bad : {QStringLiteral("1a"), QStringLiteral("a b"), QStringLiteral("a:b:c"), QStringLiteral(""),
                               QStringLiteral("<x>")}) {
        TyRefactoryFixture f(u"<r><a|>^x</a></r>"_qs);
        const QString before = f.Text();
        const Ref<TxXMLRefactory> r = f.Refactory();
        r->SurroundWithElementTags(bad);
        r->RenameElement(bad);
        int32_t count = -1;
        r->RenameElements(QStringLiteral("a"), bad, count);
        EXPECT_EQ(count, 0) << bad.toStdString();
        EXPECT_EQ(f.Text().toStdString(), before.toStdString()) << bad.toStdString();
    }
}

TEST(XMLRefactory, OnlyXMLDocumentsAreRefactored) {
    TyRefactoryFixture f(u"<r>^<a>x</a>|</r>"_qs);
    f.Editor->getMarkupDocument()->setFiletype(FiletypeWithID(TyFiletypeID::idText));
    const Ref<TxXMLRefactory> r = f.Refactory();
    EXPECT_FALSE(r->CanRenameElements());
    EXPECT_FALSE(r->CanCommentSelection());
    EXPECT_FALSE(r->CanDeleteTextInSelection());
    EXPECT_FALSE(r->CanRemoveElementTags());
    int32_t count = -1;
    r->RenameElements(QStringLiteral("a"), QStringLiteral("b"), count);
    r->CommentSelection();
    EXPECT_EQ(count, -1);
    EXPECT_EQ(f.Text().toStdString(), "<r><a>x</a></r>");
}

// The menu asks the element queries at every idle turn: on a very long line
// they answer no at once instead of parsing the line each time.
TEST(XMLRefactory, ElementQueriesSkipVeryLongLines) {
    for (const int count : {10, 200000}) {
        TyRefactoryFixture f(QStringLiteral("<r><a|>") + QString(count, u'x') + QStringLiteral("</a></r>"));
        const Ref<TxXMLRefactory> r = f.Refactory();
        const bool shortLine = count < 1000;
        EXPECT_EQ(r->CanRemoveElementTags(), shortLine) << count;
        EXPECT_EQ(r->CanRenameElement(), shortLine) << count;
        EXPECT_EQ(r->CanDeleteAttributes(), shortLine) << count;
    }
}

} // namespace XMLRefactoryTable
