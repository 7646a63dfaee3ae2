/*
 * Replaces the grammar manager's surroundings with recorders that a test can read back. The
 * fixture's SetUp hooks the footprint folders and the message boxes, and NewManager hands each
 * manager the same builder object and a callback that appends to Progress. A build request then
 * runs through one of the builder's four methods, which logs it, sends the manager its progress
 * events, and either fails or writes a .syn file into the temporary folder. Calls and shown boxes
 * pile up until TakeCalls or Texts reads and empties them, so each read covers only what happened
 * since the one before.
 */
#pragma once
// What the grammar manager's tests share: a per-user Syntax folder of their
// own, the message boxes and progress texts recorded instead of shown, file
// types detected from small texts, and builders that record each build and
// write a small grammar (or fail) instead of reading a schema.

#include "Collections/Hooks_y.h"
#include "IO/MemoryStreams_y.h"
#include "IO/RewindableInputSource_y.h"
#include "IO/URLSyntax_y.h"
#include "XML/FiletypeDetector_y.h"
#include "XML/Frameworks_y.h"
#include "XML/XMLFootprintRootSchema_y.h"
#include "XML/XMLLocation_y.h"
#include "XMLSyntax/XMLSyntaxManagerSynFileLocalURLCreator_y.h"
#include "XMLSyntax/XMLSyntaxManager_y.h"
#include "XMLSyntax/XMLSyntax_xT.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

namespace ManagerFixture {

inline Ref<IyFiletype> Detect(const QByteArray &Bytes, const QString &URL, bool URLIsReal = true) {
    return CyFiletypeDetector::DetectInEncodedFull(New<CyRewindableInputSource>(
        New<CyURL>(URL), URLIsReal, New<CyAnsiStringRewindableInputStream>(Bytes), QString()));
}

// A valid grammar of the current version built from the given files.
inline QByteArray GrammarText(const QString &SchemaURL, const QStringList &Sources) {
    QString schemas;
    // Escaping keeps a URL with "&" or a quote valid inside the attribute. An empty Sources leaves
    // the schemas element empty.
    for (const QString &s : Sources)
        schemas += QStringLiteral("<schema url=\"%1\"/>").arg(s.toHtmlEscaped());
    // All three values go in through one arg call. With chained calls, a "%20" inside an inserted
    // URL would itself be taken for a place marker by the next call.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<syntax version=\"%1\" namespace=\"\" schemaURL=\"%2\" systemID=\"\">"
                          "<attributes/><elements/><entities/><namespaces/><namespacePrefixes/>"
                          "<schemas>%3</schemas><types/><xslt/></syntax>")
        .arg(GetXMLSyntaxVersion(), SchemaURL.toHtmlEscaped(), schemas)
        .toUtf8();
}

inline QString PathOf(const QString &URL) { return CyURLSyntax::ToPathSyntax(URL); }

// Records every build as one line; a source listed in Failing fails with an
// error that names it, every other one writes a grammar built from the
// source and the files listed for it in Sources.
class CyRecordingBuilders : public CyObject, public virtual IyXMLSyntaxBuilders {
public:
    QStringList Calls;
    // Matched by exact text against the URL or system ID that the builder receives, so another
    // spelling of the same address does not fail.
    QSet<QString> Failing;
    // Keyed by the built source. The source itself need not be listed, since Write puts it first.
    QHash<QString, QStringList> Sources;
    // Matters only for sources in Failing: the build returns false and leaves the caller's error
    // reference as it was.
    bool FailWithoutError = false;

    bool BuildDocument(CyXMLSyntaxManager &Manager, const QString &, const QString &URL, const QString &NamespaceURI,
                       const Ref<IyLocalURL> &SynFile, Ref<IyXMLErr> &XMLErr) override {
        Calls << QStringLiteral("document %1 {%2}").arg(URL, NamespaceURI);
        Manager.OpenDocumentEvent(URL);
        if (Failing.contains(URL)) {
            if (!FailWithoutError)
                XMLErr = CreateXMLErr(New<CyXMLLocation>(URL, 3, 4), QStringLiteral("Not well-formed."), QString(),
                                      QString(), TyXMLErrSeverity::errFatal);
            return false;
        }
        return Write(SynFile, URL);
    }
    bool BuildDTD(CyXMLSyntaxManager &Manager, const QString &, const QString &SystemID, bool IsExternal,
                  const Ref<IyLocalURL> &SynFile, Ref<IyXMLError> &XMLError) override {
        // An external DTD logs as "dtd a.dtd", one that is not external as "dtd a.dtd internal".
        Calls << QStringLiteral("dtd %1%2").arg(SystemID, IsExternal ? QString() : QStringLiteral(" internal"));
        Manager.OpenDTDEvent(SystemID);
        Manager.ProcessDTDEvent(SystemID, QStringLiteral("para"));
        if (Failing.contains(SystemID)) {
            if (!FailWithoutError)
                XMLError = CyXMLError::Create_CCC(SystemID, 2, 5, QStringLiteral("Bad declaration."), -1);
            return false;
        }
        return Write(SynFile, SystemID);
    }
    bool BuildRelaxNG(CyXMLSyntaxManager &Manager, const QString &, const QString &NamespaceURI,
                      const QString &SchemaURL, const Ref<IyLocalURL> &SynFile, Ref<IyXMLErr> &XMLErr) override {
        // The namespace comes before the URL here, the reverse of the order in a "document" line.
        Calls << QStringLiteral("relaxng {%1} %2").arg(NamespaceURI, SchemaURL);
        Manager.OpenRelaxNGEvent(NamespaceURI, SchemaURL);
        Manager.ProcessRelaxNGEvent(NamespaceURI, SchemaURL, QStringLiteral("start"));
        if (Failing.contains(SchemaURL)) {
            if (!FailWithoutError)
                XMLErr = CreateXMLErr(New<CyXMLLocation>(SchemaURL, 1, 1), QStringLiteral("Bad pattern."), QString(),
                                      QString(), TyXMLErrSeverity::errError);
            return false;
        }
        return Write(SynFile, SchemaURL);
    }
    bool BuildXMLSchema(CyXMLSyntaxManager &Manager, const QString &, const QString &URL,
                        const Ref<IyLocalURL> &SynFile, Ref<IyXMLError> &XMLError) override {
        Calls << QStringLiteral("xsd %1").arg(URL);
        Manager.OpenXSDEvent(QString(), URL);
        Manager.ProcessXSDEvent(QString(), URL, QStringLiteral("item"));
        if (Failing.contains(URL)) {
            if (!FailWithoutError)
                XMLError = CyXMLError::Create_CCC(URL, -1, -1, QStringLiteral("Bad <schema> & more."), -1);
            return false;
        }
        // The result is held so that the close event goes out after the grammar is on disk, and
        // also when writing it failed. A source in Failing returns earlier and sends no close
        // event.
        const bool written = Write(SynFile, URL);
        Manager.CloseXSDEvent(QString(), URL);
        return written;
    }

private:
    // Creates or overwrites the file but not its folder, which must exist already. If the file
    // can't be opened, the build fails with no error object set.
    bool Write(const Ref<IyLocalURL> &SynFile, const QString &URL) {
        QFile file(PathOf(SynFile->getToStr()));
        if (!file.open(QIODevice::WriteOnly))
            return false;
        // With Sources holding b.xsd for a.xsd, building a.xsd lists a.xsd, then b.xsd. A source
        // without an entry lists just itself.
        file.write(GrammarText(URL, QStringList{URL} + Sources.value(URL)));
        return true;
    }
};

struct TyShown {
    TyMessageKind Kind;
    QString Text;
};

// A Syntax folder of its own, boxes and progress recorded.
class ManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Folder.isValid());
        // The closing slash is needed: SynFileOf appends the file name directly.
        SyntaxURL = QUrl::fromLocalFile(Folder.path()).toString() + QStringLiteral("/Syntax/");
        QDir(Folder.path()).mkpath(QStringLiteral("Syntax"));
        // A copy for the lambda, so the folder hook does not depend on the fixture object.
        const QString syntaxURL = SyntaxURL;
        SetFootprintFoldersHook([syntaxURL] { return TyFootprintFolders{QString(), QString(), syntaxURL}; });
        // Every box is answered with OK, whichever buttons it offers. The lambda holds the
        // fixture's address, so TearDown has to remove it before the fixture is destroyed.
        SetMessageBoxHook([this](TyMessageKind Kind, TyMessageButtons, const QString &, const QString &Text) {
            Shown.push_back({Kind, Text});
            return idOK;
        });
    }
    void TearDown() override {
        SetMessageBoxHook(nullptr);
        SetFootprintFoldersHook(nullptr);
    }

    // Managers made in one test share Builders and Progress, so their records mix. The callback
    // refers to the fixture, so no manager may build after the test ends.
    Ref<CyXMLSyntaxManager> NewManager() {
        Ref<CyXMLSyntaxManager> manager = New<CyXMLSyntaxManager>(Builders);
        manager->setOnBuilding([this](const Ref<IyObject> &, const QString &Text) { Progress << Text; });
        return manager;
    }
    // Gives a URL; PathOf turns it into a path for file access.
    QString SynFileOf(const QString &URL) {
        return SyntaxURL +
               New<CyXMLSyntaxManagerSynFileLocalURLCreator>()->ConvertURLToFileNameExt(New<CyURL>(URL)->getToStr()) +
               QStringLiteral(".syn");
    }
    // Each box reads as the number of its kind, a colon and its text, with "|" between boxes. The
    // result is empty if none was shown.
    QString Texts() {
        QStringList texts;
        for (const TyShown &s : Shown)
            texts << QString::number(int(s.Kind)) + u':' + s.Text;
        Shown.clear();
        return texts.join(u'|');
    }
    QString TakeCalls() {
        const QString calls = Builders->Calls.join(u'|');
        Builders->Calls.clear();
        return calls;
    }
    // Removes the files but keeps the folder, so a later Write can still create its file there.
    void ClearSyntaxFolder() {
        QDir syntax(PathOf(SyntaxURL));
        for (const QString &name : syntax.entryList(QDir::Files))
            syntax.remove(name);
    }
    // Names a file beside the Syntax folder, not in it, and does not create it.
    QString FileURL(const QString &Name) { return QUrl::fromLocalFile(Folder.path() + u'/' + Name).toString(); }

    QTemporaryDir Folder;
    QString SyntaxURL;
    Ref<CyRecordingBuilders> Builders = New<CyRecordingBuilders>();
    std::vector<TyShown> Shown;
    QStringList Progress;
};

} // namespace ManagerFixture
