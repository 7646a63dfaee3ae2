#pragma once
// An editor page for validate-as-you-type: the editor with its error bar, a
// document bound to "note.xsd" under Tests/Data/Sync (the document itself is
// only in the editor), the redirector serving the editor's text, the
// factory processor choices and the application's error bar option.

#include "SyncTestSupport.h"

#include "XMLProcessor/JavaXMLProcessor_y.h"
#include "XMLProcessor/Java_y.h"
#include "XMLProcessor/PreferencesForTests.h"

#include <unistd.h>

#include "IO/URL_y.h"
#include "Support/FilesNil.h"
#include "Support/JavaStartup.h"
#include "Support/RunnerThread.h"
#include "Support/TestPaths.h"
#include "Text/MarkupMarkers_xT.h"
#include "Text/MarkupPoint_xI.h"
#include "Windows/Editor/Editor_xT.h"
#include "Windows/Views/XMLErrorBar_y.h"
#include "Windows/Views/XMLErrorTreeView_y.h"
#include "XML/FiletypeDetector_y.h"
#include "XML/FiletypeTextHooks_y.h"
#include "XML/Redirector_y.h"
#include "XML/XMLErrs_y.h"
#include "XML/XMLLocation_y.h"
#include "XMLProcessor/XMLErrCluster_y.h"
#include "XMLProcessor/XMLErr_y.h"

#include <QDir>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <optional>

inline QString SyncDataURL(const QString &Name) {
    return QUrl::fromLocalFile(QDir(TestDataPath("/Sync")).absoluteFilePath(Name)).toString();
}

// The document: valid as it stands; an undeclared element makes it invalid.
inline const QString cValidNote = QStringLiteral("<note xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                                                 "xsi:noNamespaceSchemaLocation=\"note.xsd\">\n"
                                                 "  <to>Ann</to>\n"
                                                 "  <body>Hi</body>\n"
                                                 "</note>\n");

// "description: reason|..." of every error of a cluster, for messages.
inline std::string Describe(const Ref<IyXMLErrCluster> &Cluster) {
    QStringList texts;
    for (int32_t i = 0; Cluster && i < Cluster->getCount(); ++i) {
        const Ref<IyXMLErrs> list = Cluster->getXMLErrs(i);
        for (int32_t j = 0; j < list->getCount(); ++j)
            texts << list->getDescription() + QStringLiteral(": ") + list->getXMLErr(j)->getReason();
    }
    return texts.join(u'|').toStdString();
}

// A registered runner thread attached to the Java host, as the runner's is.
class TyJavaRunnerThread : public TyRunnerThread {
public:
    TyJavaRunnerThread() {
        Do([this] { _Java.emplace(); });
    }
    ~TyJavaRunnerThread() {
        Do([this] { _Java.reset(); });
    }

private:
    std::optional<TyJavaThreadAttachment> _Java;
};

class TxSyncFiles : public TxTestFilesNil {
public:
    TyEditorOptions getEditorOptions() override {
        TyEditorOptions Options;
        Options.IsXMLErrorBarVisible = ErrorBarVisible;
        return Options;
    }
    bool ErrorBarVisible = true;
};

class TySyncPage {
public:
    explicit TySyncPage(const QString &Text = cValidNote, const QString &Name = QStringLiteral("note.xml")) {
        StartJavaForTests();
        // Errors are the processor layer's own, as in the program.
        InitializeXMLErr();
        InstallFiletypeTextHooks();
        InstallRedirectorAsMSXMLURLOpener();
        SetFiles(Files);
        Page.resize(640, 240);
        auto *layout = new QVBoxLayout(&Page);
        Editor = new TxEditor(&Page);
        ErrorBar = new TyXMLErrorBar(&Page);
        layout->addWidget(Editor, 1);
        layout->addWidget(ErrorBar);
        Page.show();
        URL = New<CyURL>(SyncDataURL(Name));
        EXPECT_TRUE(Editor->LoadText(URL, true, Text));
        TxEditor *editor = Editor;
        const Ref<IyURL> url = URL;
        SetRedirectorEditorSource([editor, url](const Ref<IyURL> &Asked, bool WithoutContent,
                                                Ref<IyXMLInputData> &XMLInputData) {
            if (!Asked->IsSameAsObject(url))
                return false;
            XMLInputData = WithoutContent ? editor->CreateXMLInputDataWithoutContent() : editor->CreateXMLInputData();
            return true;
        });
        Redirector()->RemoveFromCache(URL);
        DetectFiletype();
        QCoreApplication::processEvents();
    }
    // The file type as opening the document finds it (its schema binding),
    // from the editor's text.
    void DetectFiletype() {
        Editor->getMarkupDocument()->setFiletype(
            CyFiletypeDetector::DetectInEncodedFull(Redirector()->OpenAsRewindableInputSource(URL)));
    }
    ~TySyncPage() {
        SetRedirectorEditorSource(nullptr);
        SetFiles(nullptr);
        FinalizeXMLErr();
        UninstallRedirectorAsMSXMLURLOpener();
    }

    void Caret(int32_t C, int32_t L) { Editor->ExecMoveSelectionTo(C, L, C, L); }
    // Typing as the editor's commands do it: the text-changed event follows.
    void Type(const QString &Text) { Editor->ExecText(Text); }

    // "line:column reason" of each marker, in position order.
    QStringList Markers() {
        QStringList markers;
        const Ref<IxMarkupMarkers> all = Editor->getMarkupMarkers();
        for (int32_t i = 1; i <= all->getCount(); ++i) {
            const Ref<IxMarkupMarker> m = all->getMarkersByIndex(i);
            const Ref<IyMarkupError> err = m->getXMLErr();
            markers << QStringLiteral("%1:%2 %3")
                           .arg(m->getMPMin()->getLine())
                           .arg(m->getMPMin()->getLinepos())
                           .arg(err ? err->getReason() : QString());
        }
        return markers;
    }

    // The factory choices: libxml2 validates, no Java is needed.
    TyPreferences Preferences;
    Ref<TxSyncFiles> Files = New<TxSyncFiles>();
    QWidget Page;
    TxEditor *Editor = nullptr;
    TyXMLErrorBar *ErrorBar = nullptr;
    Ref<IyURL> URL;
};

// The tree view's calls: "open N jump" / "open N" (N lists), "close".
class TyTestErrorTreeView : public TyXMLErrorTreeView {
public:
    void Open(const Ref<IyXMLErrCluster> &Cluster, bool Jump) override {
        Log << QStringLiteral("open %1%2").arg(Cluster->getCount()).arg(Jump ? QStringLiteral(" jump") : QString());
        Last = Cluster;
    }
    void Open(const Ref<IyXMLErrs> &, bool) override { Log << QStringLiteral("open list"); }
    void Close() override { Log << QStringLiteral("close"); }
    void JumpToFirstError() override {}
    void SelectAll() override {}
    void CopyToClipboard() override {}
    bool CanCopyToClipboard() override { return false; }
    Ref<IyXMLErrCluster> getXMLErrCluster() const override { return Last; }
    QStringList Log;
    Ref<IyXMLErrCluster> Last;
};
