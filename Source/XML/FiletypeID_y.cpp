/*
 * Supplies the translatable words from which file-type names are put together. Each constant pairs
 * the shared context "FiletypeID_y" with its English text, and the matching accessor hands it out
 * as a QString, so callers never touch the resource constants themselves.
 */
#include "XML/FiletypeID_y.h"

#include "Collections/ResourceStrings_y.h"

namespace {
const ResourceString SBinary("FiletypeID_y", "Binary");
const ResourceString SDTD("FiletypeID_y", "DTD");
// Starts in lower case because it stands inside a phrase: getSchemaDisplayName puts it after the
// caller's text, as in "defined by internal DTD".
const ResourceString SInternalDTD("FiletypeID_y", "internal DTD");
const ResourceString SHTMLDocument("FiletypeID_y", "HTML Document");
const ResourceString SJSONDocument("FiletypeID_y", "JSON Document");
const ResourceString SRelaxNCSchema("FiletypeID_y", "Relax NC Schema");
const ResourceString SRelaxNGSchema("FiletypeID_y", "Relax NG Schema");
const ResourceString SSchematron("FiletypeID_y", "Schematron");
const ResourceString SText("FiletypeID_y", "Text");
const ResourceString SXMLFile("FiletypeID_y", "XML File");
const ResourceString SXMLSchema("FiletypeID_y", "XML Schema");
const ResourceString SXProcScript("FiletypeID_y", "XProc Script");
// Versions stay out of these texts; getDisplayNameShort appends them, so "XSLT Stylesheet" becomes
// "XSLT Stylesheet 3.0" without a further translation.
const ResourceString SXSLTStylesheet("FiletypeID_y", "XSLT Stylesheet");
} // namespace

QString CyFiletypeIDTexts::Binary() { return SBinary; }
QString CyFiletypeIDTexts::DTD() { return SDTD; }
QString CyFiletypeIDTexts::InternalDTD() { return SInternalDTD; }
QString CyFiletypeIDTexts::HTMLDocument() { return SHTMLDocument; }
QString CyFiletypeIDTexts::JSONDocument() { return SJSONDocument; }
QString CyFiletypeIDTexts::RelaxNCSchema() { return SRelaxNCSchema; }
QString CyFiletypeIDTexts::RelaxNGSchema() { return SRelaxNGSchema; }
QString CyFiletypeIDTexts::Schematron() { return SSchematron; }
QString CyFiletypeIDTexts::Text() { return SText; }
QString CyFiletypeIDTexts::XMLFile() { return SXMLFile; }
QString CyFiletypeIDTexts::XMLSchema() { return SXMLSchema; }
QString CyFiletypeIDTexts::XProcScript() { return SXProcScript; }
QString CyFiletypeIDTexts::XSLTStylesheet() { return SXSLTStylesheet; }
