/*
 * Collects the grammar files a document refers to, one getter for each kind of grammar, and
 * selects everything in the focused control. A getter starts with a new empty set and fills it
 * from the document's footprint: its own schema lists, the lists of its models and, when the
 * document is itself a grammar or stylesheet, the files that one pulls in. Sources that are absent
 * are skipped, so the answer may be empty but is never null. The getters keep nothing between
 * calls, and grammar lookups use the syntax manager's cache without building.
 */
#include "ToolWindows/ExternalURLs_y.h"

#include "Windows/Editor/EditorCMD_xT.h"
#include "Windows/Editor/Editor_xT.h"
#include "XML/XMLModels_y.h"
#include "XML/XMLSchemas_y.h"
#include "XMLSyntax/XMLSyntaxManager_y.h"
#include "XMLSyntax/XMLSyntax_y.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

namespace {

// A null file type counts as not XML, which lets the getters test and fetch the footprint in one
// expression.
bool IsXML(const Ref<IyFiletype> &Filetype) { return Filetype && Filetype->getID() == TyFiletypeID::idXML; }

// Filetype must not be null here. A document without a URL gives an empty string.
QString URLText(const Ref<IyFiletype> &Filetype) {
    const Ref<IyURL> url = Filetype->getURL();
    return url ? url->getToStr() : QString();
}

// A template because the schema tables have different types that share only getCount and
// getSchemaURLs. A null table adds nothing.
template <class Table> void AddSchemaURLs(const Ref<IyFastStringDictionary> &Set, const Ref<Table> &Schemas) {
    if (!Schemas)
        return;
    for (int32_t i = 0; i < Schemas->getCount(); ++i)
        Set->Insert(Schemas->getSchemaURLs(i));
}

// The same for plain string sets; a null set counts as an empty one.
void AddAll(const Ref<IyFastStringDictionary> &Set, const Ref<IyFastStringDictionary> &Values) {
    if (!Values)
        return;
    for (int32_t i = 0; i < Values->getCount(); ++i)
        Set->Insert(Values->getValues(i));
}

// The files of a cached grammar other than the document's own (the parameter
// entities a DTD pulls in, the grammars a RELAX NG schema includes). A
// grammar that is not built, not valid or unreadable adds nothing.
void AddGrammarFiles(const Ref<IyFastStringDictionary> &Set, const Ref<IxXMLSyntax> &XMLSyntax, const QString &OwnURL) {
    // The try covers the whole walk, since asking for validity or for the schemas may raise as
    // well. Files inserted before a failure stay in the set.
    try {
        if (!XMLSyntax || !XMLSyntax->getIsValid())
            return;
        const Ref<XMLSyntax_y::IyXMLSchemas> schemas = New<CyXMLSyntax>(XMLSyntax)->getGlobalSchemas();
        // The null test is part of the loop condition, so a grammar without a schema list ends the
        // loop before getCount is called.
        for (int32_t i = 0; schemas && i < schemas->getCount(); ++i) {
            const QString url = schemas->getSchema(i)->getURL();
            // Compared without regard to case, so a document opened as "C:/a/Main.dtd" is still
            // recognised when the grammar lists "c:/a/main.dtd", and does not appear among its own
            // external files.
            if (url.compare(OwnURL, Qt::CaseInsensitive) != 0)
                Set->Insert(url);
        }
    } catch (const std::exception &) {
        // A grammar file that cannot be read lists no further files; the
        // submenu still shows what the document itself names.
    }
}

} // namespace

// A DTD lists the files of its cached grammar, an XML document the one DTD its DOCTYPE names. Any
// other file type gives the empty set.
Ref<IyFastStringDictionary> CyFiletypeExternalURLs::GetDTDs(const Ref<IyFiletype> &Filetype) {
    const Ref<IyFastStringDictionary> result = New<CyFastStringDictionary>();
    if (!Filetype)
        return result;
    if (Filetype->getID() == TyFiletypeID::idDTD) {
        const QString own = URLText(Filetype);
        Ref<IxXMLSyntax> syntax;
        try {
            // If this raises, syntax stays null and AddGrammarFiles returns at once.
            syntax = XMLSyntaxManager()->OpenDTD(own, true, TyXMLSyntaxManagerBuild::smBuildNever, false);
        } catch (const std::exception &) {
            // Not in the cache: nothing to list.
        }
        AddGrammarFiles(result, syntax, own);
    } else if (IsXML(Filetype)) {
        // As written in the DOCTYPE: the footprint's other form is already
        // resolved against the document.
        if (const Ref<IyXMLFootprint> footprint = Filetype->getAsXML())
            result->Insert(footprint->getDoctypeSystemIDLiteral());
    }
    return result;
}

// The document's own associations and those of its models go into one set, so a schema named in
// both places is listed once.
Ref<IyFastStringDictionary> CyFiletypeExternalURLs::GetRelaxNCSchemas(const Ref<IyFiletype> &Filetype) {
    const Ref<IyFastStringDictionary> result = New<CyFastStringDictionary>();
    // Null file types, other kinds of file and XML without a footprint all end up as a null
    // footprint, so one test covers them.
    const Ref<IyXMLFootprint> footprint = IsXML(Filetype) ? Filetype->getAsXML() : nullptr;
    if (!footprint)
        return result;
    AddSchemaURLs(result, footprint->getRelaxNCSchemas());
    if (const Ref<IyXMLModels> models = footprint->getXMLModels())
        AddSchemaURLs(result, models->getRelaxNCSchemas());
    return result;
}

// Takes the same two sources as GetRelaxNCSchemas, and a third when the document is itself a RELAX
// NG schema: the files of its cached grammar.
Ref<IyFastStringDictionary> CyFiletypeExternalURLs::GetRelaxNGSchemas(const Ref<IyFiletype> &Filetype) {
    const Ref<IyFastStringDictionary> result = New<CyFastStringDictionary>();
    const Ref<IyXMLFootprint> footprint = IsXML(Filetype) ? Filetype->getAsXML() : nullptr;
    if (!footprint)
        return result;
    AddSchemaURLs(result, footprint->getRelaxNGSchemas());
    if (const Ref<IyXMLModels> models = footprint->getXMLModels())
        AddSchemaURLs(result, models->getRelaxNGSchemas());
    if (Filetype->getIDNamespace() == TyFiletypeIDNamespace::idnRelaxNGSchema) {
        const QString own = URLText(Filetype);
        const Ref<IyXMLFootprintAsRelaxNGSchema> asRelaxNG = footprint->getAsRelaxNGSchema();
        Ref<IxXMLSyntax> syntax;
        try {
            // The cache is asked by namespace and URL. A document without the schema view is still
            // looked up, with an empty namespace.
            syntax = XMLSyntaxManager()->OpenRelaxNGSchema(asRelaxNG ? asRelaxNG->getNS() : QString(), own,
                                                           TyXMLSyntaxManagerBuild::smBuildNever, false);
        } catch (const std::exception &) {
            // Not in the cache: nothing to list.
        }
        AddGrammarFiles(result, syntax, own);
    }
    return result;
}

// Schematron schemas are taken from the models alone; the footprint's own lists are not asked.
Ref<IyFastStringDictionary> CyFiletypeExternalURLs::GetSchematronSchemas(const Ref<IyFiletype> &Filetype) {
    const Ref<IyFastStringDictionary> result = New<CyFastStringDictionary>();
    const Ref<IyXMLFootprint> footprint = IsXML(Filetype) ? Filetype->getAsXML() : nullptr;
    if (!footprint)
        return result;
    if (const Ref<IyXMLModels> models = footprint->getXMLModels())
        AddSchemaURLs(result, models->getSchematronSchemas());
    return result;
}

// Besides the associated XML schemas this holds the references of other document kinds: a
// stylesheet, pipeline, Schematron or RELAX NG schema has its includes and imports listed here
// too. For RELAX NG these are the references the document itself holds, while GetRelaxNGSchemas
// reads the cached grammar.
Ref<IyFastStringDictionary> CyFiletypeExternalURLs::GetXMLSchemas(const Ref<IyFiletype> &Filetype) {
    const Ref<IyFastStringDictionary> result = New<CyFastStringDictionary>();
    const Ref<IyXMLFootprint> footprint = IsXML(Filetype) ? Filetype->getAsXML() : nullptr;
    if (!footprint)
        return result;
    AddSchemaURLs(result, footprint->getXMLSchemas());
    if (const Ref<IyXMLModels> models = footprint->getXMLModels())
        AddSchemaURLs(result, models->getXMLSchemas());
    // One namespace applies to a document, so at most one case adds to the set. The footprint's
    // view for it may still be null, hence the test in each case.
    switch (Filetype->getIDNamespace()) {
    case TyFiletypeIDNamespace::idnRelaxNGSchema:
        if (const Ref<IyXMLFootprintAsRelaxNGSchema> view = footprint->getAsRelaxNGSchema()) {
            AddAll(result, view->getExternalRefHRefs());
            AddAll(result, view->getIncludeHRefs());
        }
        break;
    case TyFiletypeIDNamespace::idnSchematronSchema:
        if (const Ref<IyXMLFootprintAsSchematronSchema> view = footprint->getAsSchematronSchema())
            AddAll(result, view->getIncludeHRefs());
        break;
    case TyFiletypeIDNamespace::idnXMLSchema:
        if (const Ref<IyXMLFootprintAsXMLSchema> view = footprint->getAsXMLSchema()) {
            // Imports come as pairs, of which only the values are listed. A schema that imports
            // "types.xsd" and includes "common.xsd" adds both names.
            if (const Ref<IyFastStringAssoc> imports = view->getImportSchemaLocations())
                for (int32_t i = 0; i < imports->getCount(); ++i)
                    result->Insert(imports->getValuesByIndex(i));
            AddAll(result, view->getIncludeSchemaLocations());
            AddAll(result, view->getRedefineSchemaLocations());
        }
        break;
    case TyFiletypeIDNamespace::idnXProcScript:
        if (const Ref<IyXMLFootprintAsXProcScript> view = footprint->getAsXProcScript())
            AddAll(result, view->getImportHRefs());
        break;
    case TyFiletypeIDNamespace::idnXSLTStylesheet:
        if (const Ref<IyXMLFootprintAsXSLTStylesheet> view = footprint->getAsXSLTStylesheet()) {
            AddAll(result, view->getImportHRefs());
            AddAll(result, view->getIncludeHRefs());
        }
        break;
    // Ordinary documents end here with just their associated schemas.
    default:
        break;
    }
    return result;
}

Ref<IyFiletypeExternalURLs> FiletypeExternalURLs() {
    // A function static is initialised once, even when threads call at the same time. The object
    // has no fields, so callers can share it.
    static const Ref<IyFiletypeExternalURLs> instance = New<CyFiletypeExternalURLs>();
    return instance;
}

void SelectAllInFocusedControl() {
    QWidget *focused = QApplication::focusWidget();
    if (!focused)
        return;
    // A combo box that is not editable also ends in this branch and changes nothing.
    if (auto *combo = qobject_cast<QComboBox *>(focused)) {
        // Only an editable combo box has text to select.
        if (QLineEdit *edit = combo->lineEdit())
            edit->selectAll();
    } else if (auto *edit = qobject_cast<QLineEdit *>(focused)) {
        edit->selectAll();
    } else if (auto *view = qobject_cast<QAbstractItemView *>(focused)) {
        view->selectAll();
    } else if (auto *editor = qobject_cast<TxEditor *>(focused)) {
        // The editor is not a Qt item view or line edit, so it selects through its own command.
        editor->Exec(NewEditorCMD<TxEditorCommand::cmdSelectDocument>());
    }
}
