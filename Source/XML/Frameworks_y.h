#pragma once
// The frameworks table: user rows that name the schema for documents of a
// namespace, optionally narrowed by a namespace version and a root local
// name, after six built-in namespaces. Rows have three columns: the key
// (EncodeFrameworkKey), the schema kind as the schema's file-type image
// index ("4" XML Schema, "6" RELAX NG, "8" RELAX NG compact, "-1" other) and
// the schema URL.
//
// The rows live in a settings document of the UI. The UI installs a provider
// of that table (SetFrameworksTableProvider); the table is read only on the
// installing thread, into a snapshot that every other thread (validation,
// conversion) reads. So no worker ever touches the UI's DOM, and an edit is
// seen by workers once the UI thread has asked again.

#include "Collections/StringList_y.h"

#include <array>
#include <functional>
#include <vector>

QString EncodeFrameworkKey(const QString &Namespace, const QString &NamespaceVersion, const QString &RootLocalName);
void DecodeFrameworkKey(const QString &Key, QString &Namespace, QString &NamespaceVersion, QString &RootLocalName);

class IyFrameworks : public virtual IyObject {
public:
    virtual void GetSchema(const QString &Namespace, const QString &NamespaceVersion, const QString &RootLocalName,
                           bool &IsRelaxNCSchema, bool &IsRelaxNGSchema, bool &IsXMLSchema, QString &SchemaURL) = 0;
};

using TyFrameworksRow = std::array<QString, 3>;

class CyFrameworks : public CyObject, public virtual IyFrameworks {
public:
    void GetSchema(const QString &Namespace, const QString &NamespaceVersion, const QString &RootLocalName,
                   bool &IsRelaxNCSchema, bool &IsRelaxNGSchema, bool &IsXMLSchema, QString &SchemaURL) override;
    // The rows as last read on the table's thread.
    std::vector<TyFrameworksRow> getSnapshot();
};

class IyFrameworksResolver : public virtual IyObject {
public:
    virtual QString Resolve(const QString &Namespace, const QString &NamespaceVersion, const QString &RootLocalName,
                            bool &IsRelaxNCSchema, bool &IsRelaxNGSchema, bool &IsXMLSchema) = 0;
};

class CyFrameworksResolver : public CyObject, public virtual IyFrameworksResolver {
public:
    QString Resolve(const QString &Namespace, const QString &NamespaceVersion, const QString &RootLocalName,
                    bool &IsRelaxNCSchema, bool &IsRelaxNGSchema, bool &IsXMLSchema) override;
};

Ref<IyFrameworks> Frameworks();
Ref<IyFrameworksResolver> FrameworksResolver();

// The UI's frameworks table, asked on the thread that installs it. Without
// a provider only the built-in rows answer. Stamp, when given, answers a
// number that changes whenever the table may have changed (0: not known);
// while it stays the same the table is not read again, which spares the
// settings document's query at every key that makes the editor look for
// the document's schema.
using TyFrameworksTableProvider = std::function<Ref<IyStringList>()>;
using TyFrameworksTableStamp = std::function<uint64_t()>;
void SetFrameworksTableProvider(TyFrameworksTableProvider Provider, TyFrameworksTableStamp Stamp = nullptr);

// The program's own web host, where its documents live.
QString ProgramDocumentsURL();
