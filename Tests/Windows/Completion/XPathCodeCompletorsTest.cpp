// The XPath completors the error improvers ask for: one per attribute the
// XPath-valued attribute registry knows, found by namespace, element and
// attribute, and reached from below through the improvers' hook.
#include "Windows/Completion/XPathCodeCompletors_y.h"

#include "Support/TestPaths.h"
#include "XML/XMLDOM_xT.h"
#include "XML/XMLFootprintRootSchema_y.h"
#include "XMLProcessor/XMLErrImprover_y.h"

#include <QDir>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

using R = TyXPath31ParserRule;

const QString cXSL = QStringLiteral("http://www.w3.org/1999/XSL/Transform");

// The registry learns from its schemas through the grammar manager, whose
// folders are set up for the whole binary.
class XPathCodeCompletors : public ::testing::Test {};

Ref<IyDALI> Registry() {
    const auto url = [](const char *Name) {
        return QUrl::fromLocalFile(TestDataPath("/XMLSyntax/dali/") + QString::fromUtf8(Name)).toString();
    };
    return New<CyDALI>(TyDALISchemaURLs{url("schematron.xsd"), url("xproc.xsd"), url("xslt.xsd")});
}

} // namespace

TEST_F(XPathCodeCompletors, FindsTheCompletorOfAnXPathValuedAttribute) {
    const Ref<CyXPathCodeCompletors> completors = New<CyXPathCodeCompletors>(Registry());
    const struct {
        QString Namespace;
        const char *Element, *Attribute;
        R Rule; // xprERROR: no completor
    } cases[] = {
        {cXSL, "value-of", "select", R::xprExpr},
        {cXSL, "xsl:value-of", "select", R::xprExpr}, // names by their local parts
        {cXSL, "template", "match", R::xprPattern30},
        {cXSL, "template", "name", R::xprERROR},
        {QStringLiteral("http://www.w3.org/1999/xhtml"), "value-of", "select", R::xprERROR},
        {QString(), "value-of", "select", R::xprERROR},
    };
    for (const auto &c : cases) {
        const Ref<IyXPathCodeCompletor> completor = completors->FindByNamespace(
            c.Namespace, QString::fromUtf8(c.Element), QString::fromUtf8(c.Attribute));
        if (c.Rule == R::xprERROR) {
            EXPECT_FALSE(completor) << c.Element << "/@" << c.Attribute;
            continue;
        }
        ASSERT_TRUE(completor) << c.Element << "/@" << c.Attribute;
        EXPECT_EQ(completor->getXPath31ParserRule(), c.Rule) << c.Element << "/@" << c.Attribute;
        // A syntax error is reported with an error code and its link.
        EXPECT_TRUE(completor->getReasonDoc().startsWith(QStringLiteral("https://www.w3.org/TR/")));
        EXPECT_EQ(completor->getReasonID(),
                  c.Rule == R::xprPattern30 ? QStringLiteral("XTSE0340") : QStringLiteral("XPST0003"));
        // Asked again: the same completor.
        EXPECT_EQ(completors->FindByNamespace(c.Namespace, QString::fromUtf8(c.Element), QString::fromUtf8(c.Attribute))
                      .get(),
                  completor.get());
    }
}

TEST_F(XPathCodeCompletors, AnswerTheImproversOnceInstalled) {
    const Ref<IxXMLNode> element = New<TxXMLNode>(QStringLiteral("xsl:value-of"));
    const Ref<IxXMLNode> attribute = New<TxXMLNode>(QStringLiteral("select"));
    EXPECT_FALSE(FindXPathCodeCompletor(cXSL, element, attribute));
    InstallXPathCodeCompletors(New<CyXPathCodeCompletors>(Registry()));
    const auto found = FindXPathCodeCompletor(cXSL, element, attribute);
    UninstallXPathCodeCompletors();
    ASSERT_TRUE(found);
    EXPECT_EQ(found->XPath31ParserRule, R::xprExpr);
    EXPECT_FALSE(FindXPathCodeCompletor(cXSL, element, attribute));
}
