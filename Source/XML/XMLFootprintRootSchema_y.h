#pragma once
// Settles the schema of a document's root element and of the other
// namespaces declared on it, in a fixed precedence: xsi locations, the
// footprint's tables, xml-model references, the catalogs (through the
// resolver), the frameworks table, then the built-in rules. Plain routines
// without state.

#include "XML/XMLFootprint_y.h"

#include <functional>

void ResolveRootElementSchemaURL(const Ref<IyXMLFootprint> &Footprint, const TyFiletypeDetectorOptionsType &Options,
                                 QString &SchemaURL);
void SetRootElementSchemaURLFromDoctype(const Ref<IyXMLFootprint> &Footprint, QString &SchemaURL);
void ResolveXMLFileSchemas(const Ref<IyXMLFootprint> &Footprint, QString &SchemaURL);
void ResolveXSLTStylesheetSchemas(const Ref<IyXMLFootprint> &Footprint, const TyFiletypeDetectorOptionsType &Options);
void FindRootElementSchemaURL(const Ref<IyXMLFootprint> &Footprint, QString &SchemaURL, bool &IsRelaxNCSchema,
                              bool &IsRelaxNGSchema, bool &IsXMLSchema);
void ResolveNamespaceSchemaURL(const Ref<IyXMLFootprint> &Footprint, const QString &Namespace,
                               const QString &NamespaceVersion, const QString &RootLocalName, QString &SchemaURL,
                               bool &IsRelaxNCSchema, bool &IsRelaxNGSchema, bool &IsXMLSchema);
void ResolveOtherNamespaceSchemaURLs(const Ref<IyXMLFootprint> &Footprint, bool IsRelaxNCSchema, bool IsRelaxNGSchema,
                                     bool IsXMLSchema);

// The namespace under which every settings file's namespace lies.
inline constexpr char16_t cSettingsNamespaceBase[] = u"http://tarnwick.example/settings/";

// The kind of schema a URL names; skOther also for one that cannot be read.
enum class TySchemaKind : uint8_t { skOther, skDTD, skRelaxNCSchema, skRelaxNGSchema, skSchematron, skXMLSchema };

// The dialogs layer installs the reader that looks into local files and
// shipped copies; until then only the file extension decides. Never fetches
// a network URL.
using TySchemaKindOfURLHook = std::function<TySchemaKind(const QString &URL)>;
void SetSchemaKindOfURLHook(TySchemaKindOfURLHook Hook);
TySchemaKind SchemaKindOfURL(const QString &URL);
TySchemaKind SchemaKindOfURLByFileExt(const QString &URL);

// The program's folders the built-in rules name; installed by the system
// layer at start-up. Empty texts (the default) switch those rules off.
struct TyFootprintFolders {
    QString AppURLSettings; // with a trailing "/"
    QString AppURLSyntax;
    QString UserURLSyntax;
};
using TyFootprintFoldersHook = std::function<TyFootprintFolders()>;
void SetFootprintFoldersHook(TyFootprintFoldersHook Hook);
TyFootprintFolders FootprintFolders();
