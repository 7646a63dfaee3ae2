// The path to the caret's context nodes read off the text left of the caret,
// and the context the enclosing XSLT instructions give an expression.
#include "Windows/Completion/XMLFocusPath_y.h"
#include "Windows/Completion/XPathCodeCompletors_y.h"
#include "Windows/Completion/XSLTContext_y.h"

#include "../Editor/EditorFixture.h"
#include "IO/MemoryStreams_y.h"
#include "XML/XMLFootprint_y.h"
#include "XML/XMLParser_xT.h"
#include "XML/XMLUAEditor_y.h"

#include <gtest/gtest.h>

using XR = TyXPath31ParserRule;

TEST(XMLFocusPath, ThePathLeadsToTheCaretsContextNodes) {
    const struct {
        const char *Left, *Path;
    } cases[] = {
        {"", ""},
        {"book/author[", "book/author/"},
        {"book[", "book/"},
        {"/catalog/", "/catalog/"},
        {"//", "//"},
        {"a[b/c = x/", "a/x/"},
        {"a[/b/", "/b/"},
        {"count(book/", "book/"},
        {"child::", "child::"},
        {"a ! ", "a !"},
        {"a / ", "a /"},
        {"book[@id = '1']/author/", "book[@id = '1']/author/"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(XMLFocusPath()->GetXPath31For(QString::fromUtf8(c.Left), XR::xprExpr), QString::fromUtf8(c.Path))
            << c.Left;
}

TEST(XMLFocusPath, WrappersAskForNamesOrValuesAndPutTheXSLTContextBeforeARelativePath) {
    IyXMLFocusPath *p = XMLFocusPath();
    EXPECT_EQ(p->GetElementNamesXPath31ForXMLFocus(QString()), u"distinct-values(*/name())"_qs);
    EXPECT_EQ(p->GetAttributeNamesXPath31ForXMLFocus(u"book/"_qs), u"distinct-values(book/@*/name())"_qs);
    EXPECT_EQ(p->GetAttributeValuesXPath31ForXMLFocus(u"book/"_qs), u"distinct-values(book/@*)"_qs);
    const QString context = u"//(book)/"_qs;
    EXPECT_EQ(p->GetElementNamesXPath31ForXSLTFocus(context, u"author/"_qs, XR::xprExpr),
              u"distinct-values(//(book)/author/*/name())"_qs);
    EXPECT_EQ(p->GetAttributeNamesXPath31ForXSLTFocus(context, u"/catalog/"_qs, XR::xprExpr),
              u"distinct-values(/catalog/@*/name())"_qs);
    EXPECT_EQ(p->GetAttributeValuesXPath31ForXSLTFocus(context, QString(), XR::xprExpr),
              u"distinct-values(//(book)/@*)"_qs);
    // In an attribute value template the path starts behind the brace.
    EXPECT_EQ(p->GetElementNamesXPath31ForXSLTFocus(context, u"x{chapter/"_qs, XR::xprAVT),
              u"distinct-values(//(book)/chapter/*/name())"_qs);
}

namespace {

// A stylesheet in an editor whose file type knows the root's namespaces.
struct TyStylesheet : TyEditorFixture {
    explicit TyStylesheet(const QString &Text) : TyEditorFixture(Text) {
        const Ref<IyURL> url = New<CyURL>(QStringLiteral("file:///tmp/style.xsl"));
        Editor->getMarkupDocument()->setFiletype(
            New<CyFiletype>(url, true, TyFiletypeID::idXML, TyFiletypeIDNamespace::idnXSLTStylesheet,
                            TyFiletypeIDSchema::idsXMLFileWithoutSchema, false, New<CyUTF8Encoding>(), true, 3,
                            New<CyXMLFootprint>(url, true, New<CyStringBufferedInputStream>(Text),
                                                TyFiletypeDetectorOptionsType{}, TyXMLFootprintOptionsType::foFull)));
    }
    // The context that completion gives the expression with the caret at
    // the "#": the element found at the caret, as the list finds it, and
    // the focus taken where that element's expressions take it.
    static QString ForCaretAt(const QString &Marked) {
        const qsizetype at = Marked.indexOf(u'#');
        QString text = Marked;
        text.remove(at, 1);
        TyStylesheet s(text);
        const int32_t line = int32_t(text.left(at).count(u'\n')) + 1;
        const int32_t linepos = int32_t(at - (text.lastIndexOf(u'\n', at - 1) + 1)) + 1;
        Ref<IxXMLNode> root, element;
        New<CyXMLUAEditorFront>(New<TxXMLParser>(), s.Editor->getTextItems(), linepos, line)
            ->GetAxisAncestorsWithCurrent(false, THeadInfo::hiDetailed, TTailInfo::tiNone, root, element);
        if (!element)
            return u"no element"_qs;
        const TPoint focus = XPathFocusPosition(s.Editor.get(), element);
        return XSLTContext()->GetXSLTContext(s.Editor.get(), focus.Y, focus.X);
    }
    // The context at the "#" of the text (removed before loading).
    static QString At(const QString &Marked) {
        const qsizetype at = Marked.indexOf(u'#');
        QString text = Marked;
        text.remove(at, 1);
        TyStylesheet s(text);
        const int32_t line = int32_t(text.left(at).count(u'\n')) + 1;
        const int32_t linepos = int32_t(at - (text.lastIndexOf(u'\n', at - 1) + 1)) + 1;
        return XSLTContext()->GetXSLTContext(s.Editor.get(), line, linepos);
    }
};

QString Sheet(const char *Body) {
    return u"<xsl:stylesheet version='3.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>\n"_qs +
           QString::fromUtf8(Body) + u"\n</xsl:stylesheet>"_qs;
}

} // namespace

TEST(XSLTContext, EnclosingInstructionsGiveTheContextOutermostFirst) {
    const struct {
        const char *Body, *Context;
    } cases[] = {
        {"<xsl:template match='book'>\n<xsl:for-each select='author'>\n<xsl:value-of select='#'/>\n"
         "</xsl:for-each></xsl:template>",
         "//(book)/(author)/"},
        {"<xsl:template match='#book'/>", "//"},
        {"<xsl:template match='book'>\n<xsl:for-each select='#author'/></xsl:template>", "//(book)/"},
        // Literal result elements and a named template add nothing.
        {"<xsl:template name='t'><out><xsl:for-each select='a'><xsl:value-of select='#'/>"
         "</xsl:for-each></out></xsl:template>",
         "//(a)/"},
        // Inside an XSLT element the context does not know: no context.
        {"<xsl:template match='a'><xsl:analyze-string select='.' regex='x'><xsl:matching-substring>"
         "<xsl:value-of select='#'/></xsl:matching-substring></xsl:analyze-string></xsl:template>",
         ""},
        // The element that holds the caret is never looked up.
        {"<xsl:template match='a'><xsl:analyze-string select='#' regex='x'/></xsl:template>", "//(a)/"},
        // A copy without select, an empty select.
        {"<xsl:template match='a'><xsl:copy><xsl:for-each select=''><xsl:value-of select='#'/>"
         "</xsl:for-each></xsl:copy></xsl:template>",
         "//(a)/()/"},
        // A prefix bound on an inner element only counts as a literal.
        {"<t:template match='a' xmlns:t='http://www.w3.org/1999/XSL/Transform'><xsl:value-of select='#'/>"
         "</t:template>",
         "//"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TyStylesheet::At(Sheet(c.Body)), QString::fromUtf8(c.Context)) << c.Body;
}

TEST(XSLTContext, AnExpressionInAnEmptyElementInstructionHasTheContextOfTheInstructionsAroundIt) {
    const struct {
        const char *Body, *Context;
    } cases[] = {
        {"<xsl:template match=\"catalog\"><xsl:for-each select=\"book\"><xsl:value-of select=\"#\"/>"
         "</xsl:for-each></xsl:template>",
         "//(catalog)/(book)/"},
        {"<xsl:template match=\"catalog\"><xsl:for-each select=\"book\"><xsl:value-of select=\"#\">"
         "</xsl:value-of></xsl:for-each></xsl:template>",
         "//(catalog)/(book)/"},
        // Over lines, a blank before "/>".
        {"<xsl:template match=\"catalog\">\n<xsl:for-each select=\"book\">\n<xsl:value-of\n select=\"#\" />\n"
         "</xsl:for-each>\n</xsl:template>",
         "//(catalog)/(book)/"},
        // The for-each's own select: the template's context.
        {"<xsl:template match=\"catalog\"><xsl:for-each select=\"#book\"/></xsl:template>", "//(catalog)/"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TyStylesheet::ForCaretAt(Sheet(c.Body)), QString::fromUtf8(c.Context)) << c.Body;
}
