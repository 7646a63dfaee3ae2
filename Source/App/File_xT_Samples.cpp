// The Generate Sample XML commands without their dialog: the sample of the
// grammar's first global element opens as a new untitled document.
#include "App/Command_xT.h"
#include "App/File_xT.h"
#include "Collections/Exception_y.h"
#include "Windows/Editor/Editor_xT.h"
#include "XML/Filetype_y.h"
#include "XMLSyntax/XMLFileGenerator_y.h"
#include "XMLSyntax/XMLSyntaxManager_y.h"

namespace {

bool IsXMLOfNamespace(const Ref<IyFiletype> &Filetype, TyFiletypeIDNamespace Namespace) {
    return Filetype && Filetype->getID() == TyFiletypeID::idXML && Filetype->getIDNamespace() == Namespace;
}

// The options of a sample meant to be valid: the defaults, with the first
// value of every attribute and element and the first branch of each choice.
TyXMLFileGeneratorOptions SampleCommandOptions() {
    TyXMLFileGeneratorOptions options = DefaultXMLFileGeneratorOptions();
    options.AddAttributeValues = TyAddValueOption::avFirst;
    options.AddElementValues = TyAddValueOption::avFirst;
    options.AddElementInChoice = TyAddElementInChoiceOption::ecFirst;
    return options;
}

// The whole document for the first global element of a valid grammar; empty
// when the grammar declares no element.
QString SampleDocument(const Ref<IxXMLSyntax> &XMLSyntax) {
    Ref<IyDOMElement> first;
    for (Ref<IyDOMNode> node = XMLSyntax->getGlobalElements()->getFirstChild(); node && !first;
         node = node->getNextSibling())
        if (node->getNodeName() == u"element")
            first = node.as<IyDOMElement>();
    if (!first)
        return QString();
    // "{namespace}local" or, without a namespace, the local name.
    const QString name = first->getAttribute(QStringLiteral("name"));
    QString ns, local = name;
    if (name.startsWith(u'{') && name.contains(u'}')) {
        ns = name.mid(1, name.indexOf(u'}') - 1);
        local = name.mid(name.indexOf(u'}') + 1);
    }
    QString attributes, content, value;
    GenerateSampleXMLForGlobalElement(XMLSyntax, SampleCommandOptions(), QString(), ns, local, true,
                                      QStringLiteral("  "), QStringLiteral("  "), false, attributes, content, value);
    if (!ns.isEmpty() && !attributes.contains(u" xmlns=\""))
        attributes.prepend(QStringLiteral(" xmlns=\"%1\"").arg(ns.toHtmlEscaped()));
    QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<") + local + attributes;
    if (content.isEmpty() && value.isEmpty())
        text += QStringLiteral("/>\n");
    else if (content.isEmpty())
        text += u'>' + value + QStringLiteral("</") + local + QStringLiteral(">\n");
    else
        text += QStringLiteral(">\n") + content + QStringLiteral("</") + local + QStringLiteral(">\n");
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

} // namespace

bool TxFile::CanGenerateSampleXMLFromDTD() {
    const Ref<IyFiletype> filetype = getEditor()->getFiletypeRecord();
    return filetype && filetype->getID() == TyFiletypeID::idDTD;
}

bool TxFile::CanGenerateSampleXMLFromRelaxNCSchema() {
    const Ref<IyFiletype> filetype = getEditor()->getFiletypeRecord();
    return filetype && filetype->getID() == TyFiletypeID::idRelaxNCSchema;
}

bool TxFile::CanGenerateSampleXMLFromRelaxNGSchema() {
    return IsXMLOfNamespace(getEditor()->getFiletypeRecord(), TyFiletypeIDNamespace::idnRelaxNGSchema);
}

bool TxFile::CanGenerateSampleXMLFromXMLSchema() {
    return IsXMLOfNamespace(getEditor()->getFiletypeRecord(), TyFiletypeIDNamespace::idnXMLSchema);
}

namespace {

void GenerateSampleXMLOfGrammar(TxFiles *Files, const Ref<IxXMLSyntax> &XMLSyntax) {
    // The manager has said why when the grammar could not be built.
    if (!XMLSyntax || !XMLSyntax->getIsValid())
        return;
    try {
        const QString text = SampleDocument(XMLSyntax);
        if (!text.isEmpty())
            Files->LoadText(text);
    } catch (const std::exception &E) {
        ShowException(E);
    }
}

} // namespace

void TxFile::GenerateSampleXMLFromDTD() {
    if (!CanGenerateSampleXMLFromDTD())
        return;
    GenerateSampleXMLOfGrammar(_Files, XMLSyntaxManager()->OpenDTD(getEditor()->getURL()->getToStr(), true,
                                                                   TyXMLSyntaxManagerBuild::smBuildIfNeeded, true));
}

void TxFile::GenerateSampleXMLFromRelaxNCSchema() {
    if (!CanGenerateSampleXMLFromRelaxNCSchema())
        return;
    TyXMLSyntaxManagerSchemaType schemaType;
    GenerateSampleXMLOfGrammar(_Files, XMLSyntaxManager()->OpenSchema(getEditor()->getURL()->getToStr(),
                                                                      TyXMLSyntaxManagerBuild::smBuildIfNeeded, true,
                                                                      schemaType));
}

void TxFile::GenerateSampleXMLFromRelaxNGSchema() {
    if (!CanGenerateSampleXMLFromRelaxNGSchema())
        return;
    TyXMLSyntaxManagerSchemaType schemaType;
    GenerateSampleXMLOfGrammar(_Files, XMLSyntaxManager()->OpenSchema(getEditor()->getURL()->getToStr(),
                                                                      TyXMLSyntaxManagerBuild::smBuildIfNeeded, true,
                                                                      schemaType));
}

void TxFile::GenerateSampleXMLFromXMLSchema() {
    if (!CanGenerateSampleXMLFromXMLSchema())
        return;
    GenerateSampleXMLOfGrammar(_Files,
                               XMLSyntaxManager()->OpenXMLSchema(getEditor()->getURL()->getToStr(),
                                                                 TyXMLSyntaxManagerBuild::smBuildIfNeeded, true));
}
