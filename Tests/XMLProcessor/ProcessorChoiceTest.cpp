// The managers of this system's processors, the stored choices that name
// them, the selection by file type and version, and XProc validation.
#include "JavaTestSupport.h"
#include "ProcessorFakes.h"

#include "PreferencesForTests.h"
#include "Support/TestPaths.h"
#include "XML/Redirector_y.h"
#include "XMLProcessor/ProcessorSelector_y.h"
#include "XMLProcessor/XProcProcessor_y.h"

#include <QDir>
#include <QFile>
#include <QUrl>

#include <functional>

namespace {

// Calls the indexed getter At for 0 up to the count, so the names come out in the manager's own
// order. The getter is passed as a member pointer because each manager interface calls it
// differently, such as getXMLProcessors or getXSLTProcessors.
template <class M, class P> QStringList Names(const Ref<M> &Manager, Ref<P> (M::*At)(int32_t)) {
    QStringList names;
    for (int32_t i = 0; i < Manager->getCount(); ++i)
        names << (Manager.get()->*At)(i)->getProcessorInfo()->getName();
    return names;
}

// Both arguments matter to the selection tests: some rows share the ending .xml and differ only in
// their text. The text ends at its first null character.
Ref<IyFiletype> Filetype(const char *URL, const char *Text) {
    return InputData(QString::fromUtf8(URL), QByteArray(Text))->getFiletype();
}

QString NameOf(const Ref<IyXMLProcessor> &Processor) { return Processor->getProcessorInfo()->getName(); }
QString NameOf(const Ref<IyXSLTProcessor> &Processor) { return Processor->getProcessorInfo()->getName(); }

// This instance and the next two differ in the way they name a schema: an xml-model instruction
// with the RELAX NG namespace, an oxygen instruction of type compact, and an xsi:schemaLocation
// attribute. The selector has to tell them apart by that alone, since all three are used under
// .xml names.
const char *const RNGInstance =
    "<?xml-model href=\"n.rng\" schematypens=\"http://relaxng.org/ns/structure/1.0\"?><n:note xmlns:n=\"urn:n\"/>";
const char *const RNCInstance = "<?oxygen RNGSchema=\"note.rnc\" type=\"compact\"?><note/>";
const char *const XSDInstance = "<note xmlns=\"urn:note\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                                "xsi:schemaLocation=\"urn:note note.xsd\"/>";
const char *const XSDDocument = "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" targetNamespace=\"urn:t\"/>";

// A null Version leaves the attribute out, while "2.0" gives version="2.0". The static buffer is
// overwritten by each call, which does no harm to earlier file types because Filetype copies the
// characters into a new QByteArray.
Ref<IyFiletype> StylesheetOfVersion(const char *Version) {
    static QByteArray text;
    text = Version ? QByteArray("<xsl:stylesheet xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\" version=\"") +
                         Version + "\"/>"
                   : QByteArray("<xsl:stylesheet xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\"/>");
    return Filetype("file:///d/s.xsl", text.constData());
}

using ProcessorChoice = JavaTest;

} // namespace

TEST_F(ProcessorChoice, ManagersListThisSystemsProcessorsInOrder) {
    // The order is part of the expectation, not just the set of names: index 0 is the processor an
    // unknown stored name falls back to, and other tests here fetch processors by these positions,
    // such as index 1 of XPath 1.0 for Saxon-HE.
    const struct {
        const char *Manager;
        std::function<QStringList()> List;
        QStringList Expected;
    } rows[] = {
        {"Schematron",
         [] { return Names(SchematronProcessorManager(), &IySchematronProcessorManager::getSchematronProcessors); },
         {u"ISO Schematron"_qs, u"SchXSLT"_qs}},
        {"RELAX NG compact",
         [] { return Names(JingRelaxelaxNCProcessorManager(), &IyXMLProcessorManager::getXMLProcessors); },
         {u"Jing"_qs}},
        {"RELAX NG",
         [] { return Names(JingRelaxelaxNGProcessorManager(), &IyXMLProcessorManager::getXMLProcessors); },
         {u"Jing"_qs}},
        {"XML",
         [] { return Names(XMLProcessorManager(), &IyXMLProcessorManager::getXMLProcessors); },
         {u"MSXML"_qs, u"Xerces"_qs}},
        {"XML Schema",
         [] { return Names(XMLSchemaProcessorManager(), &IyXMLProcessorManager::getXMLProcessors); },
         {u"MSXML"_qs, u"Xerces"_qs}},
        {"XPath 1.0",
         [] { return Names(XPath10ProcessorManager(), &IyXPathProcessorManager::getXPathProcessors); },
         {u"MSXML"_qs, u"Saxon-HE"_qs}},
        {"XPath 2.0",
         [] { return Names(XPath20ProcessorManager(), &IyXPathProcessorManager::getXPathProcessors); },
         {u"Saxon-HE"_qs}},
        {"XPath 3.1",
         [] { return Names(XPath31ProcessorManager(), &IyXPathProcessorManager::getXPathProcessors); },
         {u"Saxon-HE"_qs}},
        {"XProc",
         [] { return Names(XProcProcessorManager(), &IyXProcProcessorManager::getXProcProcessors); },
         {u"XProc Processor"_qs}},
        {"XSLT 1.0",
         [] { return Names(XSLT10ProcessorManager(), &IyXSLTProcessorManager::getXSLTProcessors); },
         {u"MSXML"_qs, u"Saxon-HE"_qs}},
        {"XSLT 2.0",
         [] { return Names(XSLT20ProcessorManager(), &IyXSLTProcessorManager::getXSLTProcessors); },
         {u"Saxon-HE"_qs}},
        {"XSLT 3.0",
         [] { return Names(XSLT30ProcessorManager(), &IyXSLTProcessorManager::getXSLTProcessors); },
         {u"Saxon-HE"_qs}},
    };
    // The manager's name is added to a failure, because several rows expect the same list and the
    // lists alone would not tell which row broke.
    for (const auto &row : rows)
        EXPECT_EQ(row.List(), row.Expected) << row.Manager;
    // Names with version come from the engines; lookup never uses them.
    EXPECT_TRUE(
        XMLProcessorManager()->getXMLProcessors(1)->getProcessorInfo()->getNameWithVersion().startsWith(u"Xerces "_qs));
}

TEST_F(ProcessorChoice, ManagersAreMadeOnceAndOwnTheirProcessors) {
    // Pointers are compared, so a manager rebuilt on each call would fail even if it listed equal
    // processors.
    EXPECT_EQ(XMLProcessorManager().get(), XMLProcessorManager().get());
    EXPECT_EQ(XSLT30ProcessorManager().get(), XSLT30ProcessorManager().get());
    // Within one manager a name leads to the same object each time. The same name in another
    // manager leads to a different object, so "Xerces" for XML and "Xerces" for XML Schema are two
    // processors, as are the two called "Jing".
    const Ref<IyXMLProcessor> xerces = XMLProcessorManager()->OpenXMLProcessor(u"Xerces"_qs);
    EXPECT_EQ(xerces.get(), XMLProcessorManager()->OpenXMLProcessor(u"Xerces"_qs).get());
    EXPECT_NE(xerces.get(), XMLSchemaProcessorManager()->OpenXMLProcessor(u"Xerces"_qs).get());
    EXPECT_NE(XPath10ProcessorManager()->OpenXPathProcessor(u"Saxon-HE"_qs).get(),
              XPath31ProcessorManager()->OpenXPathProcessor(u"Saxon-HE"_qs).get());
    EXPECT_NE(JingRelaxelaxNCProcessorManager()->OpenXMLProcessor(u"Jing"_qs).get(),
              JingRelaxelaxNGProcessorManager()->OpenXMLProcessor(u"Jing"_qs).get());
}

// The program's fatal stop ends the process with its own code, 0.
TEST(ProcessorManagers, ANameNoProcessorCarriesIsAnImpossibleState) {
    // Lookup is exact: the first name differs in case, the second has a space at its end, the
    // third is null. EXPECT_EXIT runs the call in a child process, so the stop does not end the
    // test run, and the message tells this stop from another exit with the same code.
    for (const QString &name : {u"xproc processor"_qs, u"XProc Processor "_qs, QString()})
        EXPECT_EXIT(XProcProcessorManager()->OpenXProcProcessor(name), testing::ExitedWithCode(cFatalStopExitCode),
                    "Assertion Failed")
            << name.toStdString();
}

TEST_F(ProcessorChoice, OptionsReadAndWriteTheirElementsAlone) {
    // Has to be made before the options are read, as its constructor installs the provider they
    // read through.
    TyPreferences preferences;
    const Ref<IyXMLValidationOptions> validation = XMLValidationOptions();
    const Ref<IyXPathEvaluationOptions> xpath = XPathEvaluationOptions();
    const Ref<IyXSLTTransformationOptions> xslt = XSLTTransformationOptions();
    // The options object is shared, so a setter called through one reference is seen by every
    // other holder.
    EXPECT_EQ(validation.get(), XMLValidationOptions().get());

    // Validation names are whole; XPath and XSLT names are cut at the first
    // full stop; version and prefix are whole.
    validation->setXMLSchemaProcessorName(u"Xerces.2"_qs);
    EXPECT_EQ(validation->getXMLSchemaProcessorName(), u"Xerces.2"_qs);
    // The full text is stored and the cut is made on reading: "Saxon-HE.12" reads as "Saxon-HE".
    xpath->setXPath20ProcessorName(u"Saxon-HE.12"_qs);
    EXPECT_EQ(xpath->getXPath20ProcessorName(), u"Saxon-HE"_qs);
    // With the full stop in first place nothing is left before it, so the name reads empty instead
    // of "MSXML".
    xslt->setXSLT10ProcessorName(u".MSXML"_qs);
    EXPECT_EQ(xslt->getXSLT10ProcessorName(), QString());
    // A prefix with a full stop must survive, which shows that the cut belongs to the processor
    // names and not to the whole group.
    xpath->setPrefixDefaultNamespace(u"d.x"_qs);
    EXPECT_EQ(xpath->getPrefixDefaultNamespace(), u"d.x"_qs);
    xpath->setPrefixDefaultNamespace(QString());
    EXPECT_EQ(xpath->getPrefixDefaultNamespace(), QString());

    // One setter leaves the other elements.
    EXPECT_EQ(preferences.Text(u"xml_validation"_qs, u"xml_processor"_qs), u"MSXML"_qs);
    // These elements still hold their factory texts. Some are siblings of an element written
    // above, so a setter that hit a neighbour would show here.
    EXPECT_EQ(preferences.Text(u"xml_validation"_qs, u"schematron_processor"_qs), u"ISO Schematron"_qs);
    EXPECT_EQ(preferences.Text(u"xpath_evaluation"_qs, u"xpath_10_processor"_qs), u"MSXML"_qs);
    EXPECT_EQ(preferences.Text(u"xpath_evaluation"_qs, u"xpath_31_processor"_qs), u"Saxon-HE"_qs);
    EXPECT_EQ(preferences.Text(u"xslt_transformation"_qs, u"xslt_20_processor"_qs), u"Saxon-HE"_qs);

    // A missing element reads empty and is added by its setter.
    preferences.Remove(u"xslt_transformation"_qs, u"xslt_30_processor"_qs);
    // Reading must not create the element or fail on the missing node; only the setter below
    // brings it back.
    EXPECT_EQ(xslt->getXSLT30ProcessorName(), QString());
    xslt->setXSLT30ProcessorName(u"Saxon-HE"_qs);
    EXPECT_EQ(preferences.Text(u"xslt_transformation"_qs, u"xslt_30_processor"_qs), u"Saxon-HE"_qs);
    // No box appears although "Xerces.2" names no processor. Reading a name does not check it; the
    // warning belongs to fetching the processor itself.
    EXPECT_TRUE(preferences.Boxes.isEmpty());
}

// The idle passes read the choices at every turn, so what was found is kept:
// each change of the preferences, however made, is still read at once.
TEST_F(ProcessorChoice, ReadsFollowEveryChangeOfThePreferences) {
    TyPreferences preferences;
    const Ref<IyXMLValidationOptions> validation = XMLValidationOptions();
    const QString group = u"xml_validation"_qs, child = u"xml_processor"_qs;
    EXPECT_EQ(validation->getXMLProcessorName(), u"MSXML"_qs);
    // Writes to the node directly, past the options' setter, so a value remembered from the first
    // read would now be stale.
    preferences.Set(group, child, u"Xerces"_qs);
    EXPECT_EQ(validation->getXMLProcessorName(), u"Xerces"_qs);
    // A detached node keeps its text, so an option that held on to the node would still answer
    // "Xerces" here instead of an empty string.
    preferences.Remove(group, child);
    EXPECT_EQ(validation->getXMLProcessorName(), QString());
    // The setter has to add a new element, and the read after it must find that one.
    validation->setXMLProcessorName(u"MSXML"_qs);
    EXPECT_EQ(validation->getXMLProcessorName(), u"MSXML"_qs);
    {
        // Another document in their place (a project's preferences).
        TyPreferences other;
        // The new object has put its own document behind the provider. The outer document holds
        // "MSXML" at this point, so "Xerces" can only come from this one.
        other.Set(group, child, u"Xerces"_qs);
        EXPECT_EQ(validation->getXMLProcessorName(), u"Xerces"_qs);
    }
    // Only the recorded boxes are looked at from here on: the end of the block cleared the
    // provider, so an option would no longer be read from the outer document.
    EXPECT_TRUE(preferences.Boxes.isEmpty());
}

TEST_F(ProcessorChoice, VersionTestsAreExact) {
    TyPreferences preferences;
    const Ref<IyXPathEvaluationOptions> xpath = XPathEvaluationOptions();
    // At most one flag is true in a row. The last row differs from a valid version only in case
    // and must match none of the three, though it is still stored and read back unchanged.
    const struct {
        const char *Version;
        bool V10, V20, V31;
    } rows[] = {
        {"XPath 1.0", true, false, false},
        {"XPath 2.0", false, true, false},
        {"XPath 3.1", false, false, true},
        {"xpath 3.1", false, false, false},
    };
    for (const auto &row : rows) {
        xpath->setVersion(QString::fromUtf8(row.Version));
        EXPECT_EQ(xpath->getVersion(), QString::fromUtf8(row.Version));
        EXPECT_EQ(xpath->getIsVersion10(), row.V10) << row.Version;
        EXPECT_EQ(xpath->getIsVersion20(), row.V20) << row.Version;
        EXPECT_EQ(xpath->getIsVersion31(), row.V31) << row.Version;
        // The selector's static tests must agree with the options object, as both answer for the
        // same stored version.
        EXPECT_EQ(CyProcessorSelector::IsXPath10(), row.V10) << row.Version;
        EXPECT_EQ(CyProcessorSelector::IsXPath31(), row.V31) << row.Version;
    }
}

TEST_F(ProcessorChoice, ChosenProcessorsComeFromTheirManagers) {
    TyPreferences preferences;
    const Ref<IyXMLValidationOptions> validation = XMLValidationOptions();
    validation->setXMLProcessorName(u"MSXML"_qs);
    validation->setXMLSchemaProcessorName(u"MSXML"_qs);
    // Processors are compared by pointer, because a name such as "MSXML" or "Saxon-HE" occurs in
    // several managers and would not show which one was asked.
    EXPECT_EQ(validation->getXMLProcessor().get(), XMLProcessorManager()->getXMLProcessors(0).get());
    EXPECT_EQ(validation->getXMLSchemaProcessor().get(), XMLSchemaProcessorManager()->getXMLProcessors(0).get());

    const Ref<IyXSLTTransformationOptions> xslt = XSLTTransformationOptions();
    // Reads as "MSXML" after the cut at the full stop, so it finds index 0 of the XSLT 1.0 manager
    // and counts as a known name, without a warning.
    xslt->setXSLT10ProcessorName(u"MSXML.6"_qs);
    EXPECT_EQ(xslt->getXSLT10Processor().get(), XSLT10ProcessorManager()->getXSLTProcessors(0).get());
    EXPECT_EQ(xslt->getXSLT30Processor().get(), XSLT30ProcessorManager()->getXSLTProcessors(0).get());
    // Both are called "Saxon-HE", yet each version has its own manager and therefore its own
    // object.
    EXPECT_NE(xslt->getXSLT20Processor().get(), xslt->getXSLT30Processor().get());

    const Ref<IyXPathEvaluationOptions> xpath = XPathEvaluationOptions();
    xpath->setVersion(u"XPath 1.0"_qs);
    // Saxon-HE is second in the XPath 1.0 list, so index 1 below shows that the choice was
    // followed and not replaced by the first entry.
    xpath->setXPath10ProcessorName(u"Saxon-HE"_qs);
    xpath->setXPath20ProcessorName(u"nothing"_qs); // not read under XPath 1.0
    EXPECT_EQ(xpath->getXPathProcessor().get(), XPath10ProcessorManager()->getXPathProcessors(1).get());
    xpath->setVersion(u"XPath 3.1"_qs);
    // Changing the version alone moves the choice to another manager; the XPath 3.1 name is still
    // the factory's "Saxon-HE".
    EXPECT_EQ(CyProcessorSelector::GetXPathProcessor_SPECIFIED_BY_USER_().get(),
              XPath31ProcessorManager()->getXPathProcessors(0).get());
    // Also shows that the unknown XPath 2.0 name set above was never looked up, since that would
    // have raised a box.
    EXPECT_TRUE(preferences.Boxes.isEmpty()) << preferences.Boxes.join(u'|').toStdString();
}

// A hand-edited name or one of a processor this system lacks, and a version
// that is none of the three: the first processor or "XPath 3.1" serves, the
// text is repaired, and the user is warned once.
TEST_F(ProcessorChoice, UnknownStoredChoicesFallBackAndAreRepairedWithOneWarning) {
    // Used is the text the element must hold after the repair. In the last row that is a version
    // while Get returns a processor name, so the two are not compared with each other. The stored
    // "msxml" shows that a difference in case alone makes a name unknown.
    const struct {
        const char *Group;
        const char *Child;
        const char *Stored;
        std::function<QString()> Get;
        const char *Used;
    } rows[] = {
        {"xml_validation", "xml_processor", "Saxon-EE",
         [] { return NameOf(XMLValidationOptions()->getXMLProcessor()); }, "MSXML"},
        {"xml_validation", "xml_schema_processor", "msxml",
         [] { return NameOf(XMLValidationOptions()->getXMLSchemaProcessor()); }, "MSXML"},
        {"xml_validation", "schematron_processor", "Schematron",
         [] { return XMLValidationOptions()->getSchematronProcessor()->getProcessorInfo()->getName(); },
         "ISO Schematron"},
        {"xslt_transformation", "xslt_20_processor", "MSXML",
         [] { return NameOf(XSLTTransformationOptions()->getXSLT20Processor()); }, "Saxon-HE"},
        {"xpath_evaluation", "version", "XPath 4.0",
         [] { return XPathEvaluationOptions()->getXPathProcessor()->getProcessorInfo()->getName(); }, "XPath 3.1"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Stored);
        // Made anew for each row, so every row starts from factory values and an empty list of
        // boxes.
        TyPreferences preferences;
        const QString group = QString::fromUtf8(row.Group), child = QString::fromUtf8(row.Child);
        // Stored straight into the document, as an edit of the file by hand would leave it.
        preferences.Set(group, child, QString::fromUtf8(row.Stored));
        const QString first = row.Get();
        EXPECT_EQ(preferences.Text(group, child), QString::fromUtf8(row.Used));
        // The second call reads the repaired text, so it must give the same processor without
        // adding a box.
        EXPECT_EQ(row.Get(), first);
        // An ASSERT, because the lines below index the first box and must not run on an empty
        // list.
        ASSERT_EQ(preferences.Boxes.size(), 1) << preferences.Boxes.join(u'|').toStdString();
        EXPECT_TRUE(preferences.Boxes[0].startsWith(u"warning: "_qs));
        // The warning has to name both the rejected text and the one now in use, for example
        // "XPath 4.0" and "XPath 3.1".
        EXPECT_TRUE(preferences.Boxes[0].contains(QString::fromUtf8(row.Stored)));
        EXPECT_TRUE(preferences.Boxes[0].contains(QString::fromUtf8(row.Used)));
    }
    // Storing the XPath choice under a broken version repairs it first.
    TyPreferences preferences;
    // An empty version is treated like an unknown one. It has to be settled before a processor
    // name can be stored, as the version decides which element receives the name.
    preferences.Set(u"xpath_evaluation"_qs, u"version"_qs, QString());
    CyProcessorSelector::SetXPathProcessor_SPECIFIED_BY_USER_(u"Saxon-HE"_qs);
    EXPECT_EQ(preferences.Text(u"xpath_evaluation"_qs, u"version"_qs), u"XPath 3.1"_qs);
    EXPECT_EQ(preferences.Boxes.size(), 1);
}

TEST_F(ProcessorChoice, SelectorPicksByFileTypeAndVersion) {
    TyPreferences preferences;
    // The two choices differ on purpose, so a file sent to the wrong manager shows up in the
    // processor's name.
    XMLValidationOptions()->setXMLProcessorName(u"Xerces"_qs);
    XMLValidationOptions()->setXMLSchemaProcessorName(u"MSXML"_qs);
    // The first two rows both expect "Jing", so only the manager tells compact from XML syntax. A
    // DTD and a plain document follow the XML choice, while an XSD document and an instance with a
    // schema location follow the XML Schema choice.
    const struct {
        const char *URL;
        const char *Text;
        const char *Processor;
        std::function<Ref<IyXMLProcessorManager>()> Manager;
    } rows[] = {
        {"file:///d/c.xml", RNCInstance, "Jing", &JingRelaxelaxNCProcessorManager},
        {"file:///d/g.xml", RNGInstance, "Jing", &JingRelaxelaxNGProcessorManager},
        {"file:///d/a.rnc", "start = element a { empty }", "Jing", &JingRelaxelaxNCProcessorManager},
        {"file:///d/r.rng", "<grammar xmlns=\"http://relaxng.org/ns/structure/1.0\"><start><empty/></start></grammar>",
         "Jing", &JingRelaxelaxNGProcessorManager},
        {"file:///d/s.xml", XSDInstance, "MSXML", &XMLSchemaProcessorManager},
        {"file:///d/x.xsd", XSDDocument, "MSXML", &XMLSchemaProcessorManager},
        {"file:///d/p.xml", "<p/>", "Xerces", &XMLProcessorManager},
        {"file:///d/a.dtd", "<!ELEMENT a EMPTY>", "Xerces", &XMLProcessorManager},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.URL);
        const Ref<IyFiletype> filetype = Filetype(row.URL, row.Text);
        EXPECT_EQ(NameOf(CyProcessorSelector::GetXMLProcessor_SPECIFIED_BY_USER_(filetype)),
                  QString::fromUtf8(row.Processor));
        // Asked for apart from the processor, because the name alone cannot separate the two Jing
        // managers.
        EXPECT_EQ(CyProcessorSelector::GetXMLProcessorManager(filetype).get(), row.Manager().get());
    }
    // Without Jing, RELAX NG instances take the XML choice.
    EXPECT_EQ(NameOf(CyProcessorSelector::GetXMLProcessor_SPECIFIED_BY_USER_NO_JING_LAST_MINUTE_HACK_(
                  Filetype("file:///d/g.xml", RNGInstance))),
              u"Xerces"_qs);

    // Storing for a RELAX NG instance changes nothing; for an XSD document
    // it stores the XML Schema choice.
    const QByteArray before = preferences.Document->getXML().toUtf8();
    // Jing is the only processor of that manager, so there is no choice to keep and the name
    // passed in is dropped.
    CyProcessorSelector::SetXMLProcessor_SPECIFIED_BY_USER_(Filetype("file:///d/g.xml", RNGInstance), u"MSXML"_qs);
    EXPECT_EQ(preferences.Document->getXML().toUtf8(), before);
    CyProcessorSelector::SetXMLProcessor_SPECIFIED_BY_USER_(Filetype("file:///d/x.xsd", XSDDocument), u"Xerces"_qs);
    // The schema choice goes from "MSXML" to "Xerces". The XML choice has been "Xerces" since the
    // start of the test and stays so.
    EXPECT_EQ(preferences.Text(u"xml_validation"_qs, u"xml_schema_processor"_qs), u"Xerces"_qs);
    EXPECT_EQ(preferences.Text(u"xml_validation"_qs, u"xml_processor"_qs), u"Xerces"_qs);
}

TEST_F(ProcessorChoice, SelectorPicksXSLTAndXPathByVersion) {
    TyPreferences preferences;
    XSLTTransformationOptions()->setXSLT10ProcessorName(u"MSXML"_qs);
    // For "4.0" and for no version the manager is null, but a processor is still given: the XSLT
    // 1.0 choice. Callers of the manager function therefore have to allow for null, even where the
    // processor function answers.
    const struct {
        const char *Version;
        Ref<IyXSLTProcessorManager> Manager;
        Ref<IyXSLTProcessor> Processor;
    } rows[] = {
        {"1.0", XSLT10ProcessorManager(), XSLT10ProcessorManager()->getXSLTProcessors(0)},
        {"2.0", XSLT20ProcessorManager(), XSLT20ProcessorManager()->getXSLTProcessors(0)},
        {"3.0", XSLT30ProcessorManager(), XSLT30ProcessorManager()->getXSLTProcessors(0)},
        {"4.0", nullptr, XSLT10ProcessorManager()->getXSLTProcessors(0)},
        {nullptr, nullptr, XSLT10ProcessorManager()->getXSLTProcessors(0)},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Version ? row.Version : "none");
        const Ref<IyFiletype> stylesheet = StylesheetOfVersion(row.Version);
        EXPECT_EQ(CyProcessorSelector::GetXSLTProcessorManager(stylesheet).get(), row.Manager.get());
        EXPECT_EQ(CyProcessorSelector::GetXSLTProcessor_SPECIFIED_BY_USER_(stylesheet).get(), row.Processor.get());
    }
    // A file that is no stylesheet at all gets the XSLT 1.0 choice too.
    EXPECT_EQ(CyProcessorSelector::GetXSLTProcessor_SPECIFIED_BY_USER_(Filetype("file:///d/p.xml", "<p/>")).get(),
              XSLT10ProcessorManager()->getXSLTProcessors(0).get());
    // The version of the stylesheet picks the element written to, here the one for XSLT 1.0.
    CyProcessorSelector::SetXSLTProcessor_SPECIFIED_BY_USER_(StylesheetOfVersion("1.0"), u"Saxon-HE"_qs);
    EXPECT_EQ(preferences.Text(u"xslt_transformation"_qs, u"xslt_10_processor"_qs), u"Saxon-HE"_qs);

    EXPECT_EQ(CyProcessorSelector::GetXPathProcessorManager(u"XPath 2.0"_qs).get(), XPath20ProcessorManager().get());
    // XPath 3.0 is not rounded up to 3.1; an unlisted version gives a null manager.
    EXPECT_FALSE(CyProcessorSelector::GetXPathProcessorManager(u"XPath 3.0"_qs));
    XPathEvaluationOptions()->setVersion(u"XPath 2.0"_qs);
    // The name is stored whole, "Saxon-HE.x" included, since the cut at the full stop happens on
    // reading. It goes only to the element of the current version, so the XPath 1.0 name keeps its
    // factory text.
    CyProcessorSelector::SetXPathProcessor_SPECIFIED_BY_USER_(u"Saxon-HE.x"_qs);
    EXPECT_EQ(preferences.Text(u"xpath_evaluation"_qs, u"xpath_20_processor"_qs), u"Saxon-HE.x"_qs);
    EXPECT_EQ(preferences.Text(u"xpath_evaluation"_qs, u"xpath_10_processor"_qs), u"MSXML"_qs);
}

TEST(ProcessorSelector, WithoutTheSettingsStoreTheFactoryValuesServe) {
    // Cleared here so that the result does not depend on a provider set earlier in the same
    // process.
    SetPreferencesProvider(nullptr);
    // With no store the version counts as XPath 1.0, unlike an unknown version in a store, which
    // falls back to XPath 3.1.
    EXPECT_TRUE(CyProcessorSelector::IsXPath10());
    EXPECT_TRUE(CyProcessorSelector::GetXPathPrefixDefaultNamespaceForViewing().isEmpty());
    EXPECT_EQ(XSLTTransformationOptions()->getXSLT20ProcessorName(), u"Saxon-HE"_qs);
    EXPECT_EQ(XMLValidationOptions()->getSchematronProcessorName(), u"ISO Schematron"_qs);
}

// XProc 3.0 scripts are validated against the shipped schema, other versions
// only checked; both by Xerces.
TEST_F(ProcessorChoice, XProcValidatesVersion30AndChecksTheRest) {
    // The redirector and its folder are set for the whole process and have to be in place before
    // the first validation; the end of the test undoes both.
    InstallRedirectorAsMSXMLURLOpener();
    // QDir::absolutePath ends without a slash, so one is added to make the URL name a folder.
    SetRedirectorFrameworksFolder(
        QUrl::fromLocalFile(QDir(TestDataPath("/../../Frameworks")).absolutePath()).toString() + u'/');
    // Well-formed, but with an element in the XProc namespace that is no XProc step. It passes a
    // mere check and fails the schema, so the outcome shows which of the two was done; %1 takes
    // the version.
    const char *const invalid =
        "<p:declare-step xmlns:p=\"http://www.w3.org/ns/xproc\" version=\"%1\"><p:bogus/></p:declare-step>";
    const struct {
        const char *Version;
        bool Valid;
    } rows[] = {{"1.0", true}, {"3.0", false}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Version);
        const Ref<IyXMLInputData> data = InputData(
            u"file:///d/p.xpl"_qs, QString::fromUtf8(invalid).arg(QString::fromUtf8(row.Version)).toUtf8());
        Ref<IyXMLErrs> errs;
        EXPECT_EQ(XProcProcessor()->Validate(data, errs), row.Valid);
        if (!row.Valid) {
            // Stops before the first error is read if there is no list or it is empty.
            ASSERT_TRUE(errs && errs->getCount() > 0);
            EXPECT_EQ(errs->getXMLErr(0)->getProcessorInfo()->getName(), u"Xerces"_qs);
        }
    }
    // A script without a version is only checked, like one of version 1.0, so the same bogus
    // element passes.
    const Ref<IyXMLInputData> none = InputData(
        u"file:///d/q.xpl"_qs, "<p:pipeline xmlns:p=\"http://www.w3.org/ns/xproc\"><p:bogus/></p:pipeline>");
    Ref<IyXMLErrs> errs;
    EXPECT_TRUE(XProcProcessor()->Validate(none, errs));
    const Ref<IyXMLInputData> valid = InputData(
        u"file:///d/v.xpl"_qs,
        "<p:declare-step xmlns:p=\"http://www.w3.org/ns/xproc\" version=\"3.0\"><p:identity/></p:declare-step>");
    // The first reason is printed on failure, but only if a list was set, since errs may still be
    // null.
    EXPECT_TRUE(XProcProcessor()->Validate(valid, errs)) << (errs ? errs->getXMLErr(0)->getReason().toStdString() : "");
    // CanValidate goes by the file type: the script without a version qualifies, while a
    // stylesheet does not, even with version 3.0.
    EXPECT_TRUE(XProcProcessor()->CanValidate(none->getFiletype()));
    EXPECT_FALSE(XProcProcessor()->CanValidate(StylesheetOfVersion("3.0")));
    EXPECT_EQ(XProcProcessor().get(), XProcProcessor().get());
    // Both settings outlive the test, so they are reset for the tests that run after it in this
    // process.
    SetRedirectorFrameworksFolder(QString());
    UninstallRedirectorAsMSXMLURLOpener();
}
