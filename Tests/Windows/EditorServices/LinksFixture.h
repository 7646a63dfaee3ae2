#pragma once
// An editor holding a file of Tests/Data/XML/links under its own URL, its
// file type detected from the text as the program does after a load.

#include "../Editor/EditorFixture.h"
#include "Support/TestPaths.h"

#include <QFile>

inline QString LinksPath(const QString &Name) { return TestDataPath("/XML/links/") + Name; }
inline QString LinksURL(const QString &Name) { return QStringLiteral("file://") + LinksPath(Name); }

struct TyLinksEditor : TyEditorFixture {
    // Text: the editor's text in place of the file's.
    explicit TyLinksEditor(const QString &Name, TyFiletypeID ID = TyFiletypeID::idXML, const QString &Text = {})
        : TyEditorFixture(Text.isEmpty() ? Read(Name) : Text, ID) {
        Editor->getMarkupDocument()->setFiletype(New<CyFiletype>(
            New<CyURL>(LinksURL(Name)), true, ID, TyFiletypeIDNamespace::idnXMLFile,
            TyFiletypeIDSchema::idsXMLFileWithoutSchema, false, New<CyUTF8Encoding>(), true, 3, nullptr));
        if (ID == TyFiletypeID::idXML)
            Editor->UpdateFiletype(true, true);
        RenewLayout();
    }
    static QString Read(const QString &Name) {
        QFile file(LinksPath(Name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << Name.toStdString();
        return QString::fromUtf8(file.readAll());
    }
};
