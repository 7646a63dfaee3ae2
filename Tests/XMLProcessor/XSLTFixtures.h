#pragma once
// Shared by the stylesheet analysis and scenario tests: the fixtures under
// Tests/Data/XMLProcessor/xslt, name lists of record dictionaries, and
// scenario tables of the test's own in place of the command layer's.

#include "Collections/StringDictionary_y.h"
#include "Collections/StringList_y.h"
#include "IO/URL_y.h"
#include "Support/TestPaths.h"
#include "XMLProcessor/Queen_y.h"
#include "XMLProcessor/XSLTElement_y.h"
#include "XMLProcessor/XSLTParameters_y.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <initializer_list>
#include <utility>

inline QString XSLTFixturePath(const QString &Name) {
    return QFileInfo(TestDataPath("/XMLProcessor/xslt/") + Name).absoluteFilePath();
}

inline Ref<IyURL> XSLTFixtureURL(const QString &Name) {
    return New<CyURL>(QStringLiteral("file://") + XSLTFixturePath(Name));
}

inline Ref<IyXSLTElementDictionary> NewXSLTElements() { return New<CyFastObjectDictionary<IyXSLTElement>>(); }

inline QStringList Names(const Ref<IyXSLTElementDictionary> &E) {
    QStringList names;
    for (int32_t i = 0; E && i < E->getCount(); ++i)
        names << E->getItems(i)->getName();
    return names;
}

// The stored text of scenario values.
inline QString XSLTParametersText(std::initializer_list<std::pair<const char *, const char *>> Values) {
    const Ref<IyXSLTParameters> parameters = New<CyXSLTParameters>();
    for (const auto &[name, value] : Values)
        parameters->AddNotForcedFromScenario(QString::fromLatin1(name), QString::fromLatin1(value));
    return parameters->getDataUnfiltered();
}

// Copies of fixtures in a folder of their own (fresh to the redirector's cache).
class TyXSLTTempDir {
public:
    explicit TyXSLTTempDir(std::initializer_list<const char *> Names) {
        for (const char *name : Names)
            QFile::copy(XSLTFixturePath(QString::fromLatin1(name)), _Dir.filePath(QString::fromLatin1(name)));
    }
    Ref<IyURL> URL(const QString &Name) const { return New<CyURL>(QStringLiteral("file://") + _Dir.filePath(Name)); }
    QString Path(const QString &Name) const { return _Dir.filePath(Name); }

private:
    QTemporaryDir _Dir;
};

// Both tables, installed as the provider for the life of the object (on the
// creating thread) and empty at first; the queen cache starts empty too.
class TyScenarioTables {
public:
    TyScenarioTables() : XSLT(New<CyStringDictionary>(8)), XML(New<CyStringDictionary>(New<CyStringList>(8), 1)) {
        // No stamp: the tests change the tables directly, and each read
        // takes them afresh.
        SetScenarioTablesProvider({[this] { return XML; }, [this] { return XSLT; }, nullptr});
        ClearQueenXSLTScenarioCache();
    }
    ~TyScenarioTables() {
        SetScenarioTablesProvider({});
        ClearQueenXSLTScenarioCache();
    }
    TyScenarioTables(const TyScenarioTables &) = delete;
    TyScenarioTables &operator=(const TyScenarioTables &) = delete;
    void AddXSLT(const QString &XSLTURL, const QString &XMLURL, const QString &Parameters) {
        AddXSLTScenario(XSLTURL, XMLURL, Parameters, QStringLiteral("false"), QString(), QStringLiteral("false"),
                        QStringLiteral("false"), QStringLiteral("true"));
    }
    Ref<IyStringDictionary> XSLT;
    Ref<IyStringDictionary> XML;
};
