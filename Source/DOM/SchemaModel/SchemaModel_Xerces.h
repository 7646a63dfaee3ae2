#pragma once
// The Xerces-C reader of the schema model, built as a module of its own
// (libtarnwick_schemamodel.so in the program's library folder) and loaded when a schema
// set is first read: Xerces and the libraries it brings are then not loaded
// and relocated at every start of the program.
//
// The module gets the few services of the program it calls through the host
// table; the classes it derives from and the exceptions it raises come from
// the program, which exports them for it (SchemaModel.exports).

#include "DOM/SchemaModel/SchemaModel.h"

#include "DOM/MSXML/Fetch.h"

struct TySchemaModelHost {
    Ref<IySAXReader> (*CreateSAXReader)();
    TyMSXMLURLOpener (*GetURLOpener)();
    QString (*CombineURL)(const QString &Base, const QString &Relative);
    // A schema's import or include, under the opener's rule of origins.
    Ref<IyInputStream> (*OpenReferenced)(const QString &URL, const QString &Referrer);
    // Why a document's internal entities cannot be expanded (they expand
    // without end or to a text far larger than the document), as libxml2
    // judges it; empty when they can. Xerces-C has no limit of its own on
    // what a schema document's entities expand to.
    QString (*RefusedEntities)(const QString &URL, const QByteArray &Bytes);
};

struct TySchemaModelEntry {
    Ref<IySchemaSet> (*LoadSchemaSet)(const std::vector<std::pair<QString, QString>> &NamespaceURLs);
    Ref<IySchemaSet> (*LoadSchemaSetFromDocument)(const QString &URL, const QByteArray &Content);
};

// The module's one entry point: keeps the host table and answers the loaders.
inline constexpr char cSchemaModelModuleFile[] = "libtarnwick_schemamodel.so";
inline constexpr char cSchemaModelEntryName[] = "TarnwickSchemaModelOpen";
using TySchemaModelOpen = TySchemaModelEntry (*)(const TySchemaModelHost *Host);
