// Re-indenting XML lines by the nesting of their elements: whole documents,
// selected lines measured from the line above, what stays untouched, and
// the refusal of an empty indentation unit.
#include "AutoCompletionSupport.h"

#include "Windows/Completion/XMLAutoCompletion_xT.h"

#include <gtest/gtest.h>

namespace {

using autocompletiontest::TextOf;
using autocompletiontest::TyAutoCompletionFixture;

// An editor whose indentation unit is empty, as a setting could leave it.
class TxEditorWithoutUnit : public TxEditor {
public:
    QString getIndentation() override { return QString(); }
};

} // namespace

TEST(XMLSmartIndentation, DocumentsAndSelectedLines) {
    struct Case {
        const char *Name;
        const char16_t *Text;
        int32_t First, Last; // 0: the whole document
        bool Changed;
        const char16_t *After;
    };
    const Case cases[] = {
        {"nesting", u"<r>\n<a>\n<b/>\n</a>\n<c>x</c>\n</r>", 0, 0, true,
         u"<r>\n  <a>\n    <b/>\n  </a>\n  <c>x</c>\n</r>"},
        {"a start tag over several lines", u"<r>\n<a\nx='1'\ny='2'\n>\n</a>\n<b\n/>\n</r>", 0, 0, true,
         u"<r>\n  <a\n    x='1'\n    y='2'\n  >\n  </a>\n  <b\n  />\n</r>"},
        {"comments, text and blank lines keep theirs", u"<r>\n<!--\n   c\n-->\n text\n\n      \n<a/>\n</r>", 0, 0, true,
         u"<r>\n  <!--\n   c\n-->\n text\n\n      \n  <a/>\n</r>"},
        {"end tags after text", u"<r>\n<a>\ntext\n</a>\n</r>", 0, 0, true, u"<r>\n  <a>\ntext\n  </a>\n</r>"},
        {"already indented", u"<r>\n  <a>\n    <b/>\n  </a>\n</r>", 0, 0, false, u"<r>\n  <a>\n    <b/>\n  </a>\n</r>"},
        // The line above counts in units of the editor's two spaces: two
        // tabs are one level, four are two.
        {"selected lines measure from the line above", u"<r>\n\t\t<a>\n<b/>\n<c/>\n\t\t</a>\n</r>", 3, 4, true,
         u"<r>\n\t\t<a>\n    <b/>\n    <c/>\n\t\t</a>\n</r>"},
        {"selected lines below a deeper line", u"<r>\n\t\t<a>\n\t\t\t\t<b>\n<c/>\n</b>\n\t\t</a>\n</r>", 4, 5, true,
         u"<r>\n\t\t<a>\n\t\t\t\t<b>\n      <c/>\n    </b>\n\t\t</a>\n</r>"},
    };
    for (const Case &c : cases) {
        TyAutoCompletionFixture f(QString::fromUtf16(c.Text));
        bool changed = !c.Changed;
        if (c.First == 0) {
            f.Editor->SmartIndentDocument(changed);
        } else {
            f.Editor->ExecMoveSelectionTo(1, c.First, 1, c.Last);
            f.Editor->SmartIndentSelectedLines(changed);
        }
        EXPECT_EQ(changed, c.Changed) << c.Name;
        EXPECT_EQ(TextOf(f.Editor.get()).toStdString(), QString::fromUtf16(c.After).toStdString()) << c.Name;
    }
}

TEST(XMLSmartIndentation, ReadOnlyDocumentsAndEmptyUnitsAreRefused) {
    const QString text = u"<r>\n<a/>\n</r>"_qs;
    {
        TyAutoCompletionFixture f(text);
        f.Editor->setIsReadOnly(true);
        bool changed = true;
        f.Editor->SmartIndentDocument(changed);
        EXPECT_FALSE(changed);
        EXPECT_EQ(TextOf(f.Editor.get()), text);
    }
    {
        // An empty unit argument.
        TyAutoCompletionFixture f(text);
        const Ref<TxXMLAutoCompletion> ac = New<TxXMLAutoCompletion>(f.Editor.get(), f.Editor->getMarkupDocument());
        EXPECT_FALSE(ac->SmartIndentDocument(QString()));
        EXPECT_FALSE(ac->SmartIndentLines(QString(), 2, 2));
        EXPECT_EQ(TextOf(f.Editor.get()), text);
    }
    {
        // An editor whose own unit is empty: the partner's indentation
        // cannot be counted in units; the commands answer false.
        TyAutoCompletionFixture f(u"<r>\n  <a>\n<b/>\n  </a>\n</r>"_qs, u"doc.xml"_qs, TyFiletypeID::idXML,
                                  std::make_unique<TxEditorWithoutUnit>());
        bool changed = true;
        f.Editor->ExecMoveSelectionTo(1, 3, 1, 3);
        f.Editor->SmartIndentSelectedLines(changed);
        EXPECT_FALSE(changed);
        f.Editor->SmartIndentDocument(changed);
        EXPECT_FALSE(changed);
        EXPECT_EQ(TextOf(f.Editor.get()), u"<r>\n  <a>\n<b/>\n  </a>\n</r>");
    }
}

TEST(XMLSmartIndentation, LinePartners) {
    TyAutoCompletionFixture f(u"<r>\n  <a>\n      <b/>\n  </a>\n</r>"_qs);
    const Ref<TxXMLAutoCompletion> ac = New<TxXMLAutoCompletion>(f.Editor.get(), f.Editor->getMarkupDocument());
    struct Case {
        int32_t Line;
        int32_t Partner;
        const char16_t *Extra, *Own, *PartnersOwn;
    };
    const Case cases[] = {
        {2, 1, u"  ", u"  ", u""},
        {3, 2, u"  ", u"      ", u"  "},
        {4, 2, u"", u"  ", u"  "},
        {5, 1, u"", u"", u""},
    };
    for (const Case &c : cases) {
        int32_t partner = -7;
        QString extra, own, partners;
        ac->FindLinePartner(c.Line, false, partner, extra, own, partners);
        EXPECT_EQ(partner, c.Partner) << c.Line;
        EXPECT_EQ(extra, QString::fromUtf16(c.Extra)) << c.Line;
        EXPECT_EQ(own, QString::fromUtf16(c.Own)) << c.Line;
        EXPECT_EQ(partners, QString::fromUtf16(c.PartnersOwn)) << c.Line;
    }
    // Line 1 has no partner, and the strings keep what they held.
    int32_t partner = -7;
    QString extra = u"e"_qs, own = u"o"_qs, partners = u"p"_qs;
    ac->FindLinePartner(1, false, partner, extra, own, partners);
    EXPECT_EQ(partner, 0);
    EXPECT_EQ(extra + own + partners, u"eop");
}
