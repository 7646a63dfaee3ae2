// The schema model's loaders: the Xerces reader is a module of its own
// (SchemaModel_Xerces.h), loaded on the first load and kept to the end of the
// process, since the sets it made may live as long.
#include "DOM/SchemaModel/SchemaModel.h"

#include "Collections/ProgramModule_y.h"
#include "Collections/ResourceStrings_y.h"
#include "Collections/ThreadScheduling_y.h"
#include "DOM/MSXML/OleException.h"
#include "DOM/MSXML/SAXReader.h"
#include "DOM/SchemaModel/SchemaModel_Xerces.h"
#include "IO/URLSyntax_y.h"

#include <QFile>
#include <QFileInfo>

#include <libxml/parser.h>

#include <memory>
#include <mutex>
#include <thread>

namespace {

const ResourceString SCannotLoadSchemaReader("SchemaModel", "The schema reader \"%s\" cannot be loaded: %s");

struct TyLoadedModule {
    TySchemaModelEntry Entry{};
    QString Error;
};

const ResourceString SEntitiesRefused("SchemaModel", "The entities of the document are not expanded: %s");

// libxml2's amplification check, on the document alone: no fetch, no DTD
// beyond its internal subset. Only a document that declares entities is read.
QString RefusedSchemaEntities(const QString &URL, const QByteArray &Bytes) {
    if (!Bytes.contains("<!ENTITY"))
        return QString();
    TyMSXMLFetchScope noFetch(false);
    const std::unique_ptr<xmlParserCtxt, decltype(&xmlFreeParserCtxt)> ctxt(xmlNewParserCtxt(), &xmlFreeParserCtxt);
    if (!ctxt)
        return QString();
    const QByteArray url = MSXMLURIBytes(URL);
    xmlDocPtr doc = xmlCtxtReadMemory(ctxt.get(), Bytes.constData(), int(Bytes.size()), url.constData(), nullptr,
                                      XML_PARSE_NOENT | XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    xmlFreeDoc(doc);
    const xmlError *error = xmlCtxtGetLastError(ctxt.get());
    if (!error || error->code != XML_ERR_ENTITY_LOOP)
        return QString();
    return yString::Format(SEntitiesRefused, {QString::fromUtf8(error->message ? error->message : "").trimmed()});
}

// The module lies in the program's library folder, as the program's data folders do.
QString ModulePath() { return ProgramModulePath(QLatin1String(cSchemaModelModuleFile)); }

const TyLoadedModule &LoadedModule() {
    static const TyLoadedModule loaded = [] {
        static const TySchemaModelHost host{
            &CreateSAXReader, &GetMSXMLURLOpener,
            static_cast<QString (*)(const QString &, const QString &)>(&CyURLSyntax::Combine), &OpenMSXMLURLReferredBy,
            &RefusedSchemaEntities};
        TyLoadedModule result;
        // The sets and their components run the module's code to the end.
        QString reason;
        auto open = reinterpret_cast<TySchemaModelOpen>(
            ProgramModuleEntry(QLatin1String(cSchemaModelModuleFile), cSchemaModelEntryName, &reason));
        if (!open) {
            result.Error = yString::Format(SCannotLoadSchemaReader, {ModulePath(), reason});
            return result;
        }
        result.Entry = open(&host);
        return result;
    }();
    return loaded;
}

const TySchemaModelEntry &Entry() {
    const TyLoadedModule &loaded = LoadedModule();
    if (!loaded.Entry.LoadSchemaSet)
        throw ESchemaLoadException(cE_FAIL, QString(), 0, 0, loaded.Error, loaded.Error);
    return loaded.Entry;
}

// Joined when the process ends normally, so that no static object it touches
// is destroyed under it.
struct TyPreload {
    std::thread Thread;
    ~TyPreload() {
        if (Thread.joinable())
            Thread.join();
    }
};

} // namespace

void PreloadSchemaModel() {
    static TyPreload preload;
    static std::once_flag once;
    std::call_once(once, [] {
        preload.Thread = std::thread([] {
            MakeThisThreadBackground();
            LoadedModule();
        });
    });
}

Ref<IySchemaSet> LoadSchemaSet(const std::vector<std::pair<QString, QString>> &NamespaceURLs) {
    return Entry().LoadSchemaSet(NamespaceURLs);
}

Ref<IySchemaSet> LoadSchemaSetFromDocument(const QString &URL, const QByteArray &Content) {
    return Entry().LoadSchemaSetFromDocument(URL, Content);
}
