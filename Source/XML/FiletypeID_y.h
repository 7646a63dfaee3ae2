#pragma once
// What a document is: its file-type ID, for XML the kind of its root
// element's namespace, and for a plain XML file what defines it. Values are
// stored and compared by number, so the order below is fixed.

#include <QString>

#include <cstdint>

enum class TyFiletypeID : uint8_t { idBinary, idDTD, idHTML, idJSON, idRelaxNCSchema, idText, idXML };

enum class TyFiletypeIDNamespace : uint8_t {
    idnXMLFile,
    idnRelaxNGSchema,
    idnSchematronSchema,
    idnXMLSchema,
    idnXProcScript,
    idnXSLTStylesheet
};

enum class TyFiletypeIDSchema : uint8_t {
    idsXMLFileWithoutSchema,
    idsXMLFileDefinedByExternalDTD,
    idsXMLFileDefinedByInternalDTD,
    idsXMLFileDefinedByRelaxNCSchemas,
    idsXMLFileDefinedByRelaxNGSchemas,
    idsXMLFileDefinedByXMLSchemas
};

// The translatable texts from which every file-type display name is built.
struct CyFiletypeIDTexts {
    static QString Binary();
    static QString DTD();
    static QString InternalDTD();
    static QString HTMLDocument();
    static QString JSONDocument();
    static QString RelaxNCSchema();
    static QString RelaxNGSchema();
    static QString Schematron();
    static QString Text();
    static QString XMLFile();
    static QString XMLSchema();
    static QString XProcScript();
    static QString XSLTStylesheet();
};
