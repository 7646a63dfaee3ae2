// The XSLT transformation tools, their setup and the sinks of their results.

#include "ToolsTestSupport.h"

#include "IO/MIME_y.h"
#include "Sync/ToolsDialogs_y.h"
#include "Sync/ToolsUA_y.h"
#include "Sync/ToolsXSLT_y.h"
#include "Sync/Tools_y.h"
#include "System/Folders_y.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QTemporaryDir>
#include <QThread>

#include <functional>

namespace {

// The desktop's default browser while it lives: a script under Firefox's
// desktop ID that writes the arguments it was started with, each ended by a
// NUL, to a file.
class TyRecordingBrowser {
public:
    TyRecordingBrowser() {
        const QString script = _Dir.filePath(QStringLiteral("browser"));
        Write(script, QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done > '%1.part'\n"
                                     "mv '%1.part' '%1'\n")
                          .arg(Record()));
        QFile::setPermissions(script, QFile::permissions(script) | QFileDevice::ExeOwner);
        QDir().mkpath(qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/applications"));
        QDir().mkpath(qEnvironmentVariable("XDG_CONFIG_HOME"));
        Write(Entry(), QStringLiteral("[Desktop Entry]\nType=Application\nName=Recorder\nExec=") + script +
                           QStringLiteral(" %u\n"));
        Write(List(), QStringLiteral("[Default Applications]\nx-scheme-handler/https=firefox.desktop\n"));
    }
    ~TyRecordingBrowser() {
        QFile::remove(Entry());
        QFile::remove(List());
    }
    QString Record() const { return _Dir.filePath(QStringLiteral("argv")); }
    // What the browser was given, waiting for it to start; empty when it
    // was not started.
    QStringList Arguments(int WaitMs = 10000) const {
        QElapsedTimer timer;
        timer.start();
        while (!QFileInfo::exists(Record()) && timer.elapsed() < WaitMs)
            QThread::msleep(20);
        QFile file(Record());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList arguments;
        for (const QByteArray &a : file.readAll().split('\0'))
            arguments << QString::fromUtf8(a);
        arguments.removeLast();
        return arguments;
    }

private:
    static QString Entry() {
        return qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/applications/firefox.desktop");
    }
    static QString List() { return qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/mimeapps.list"); }
    static void Write(const QString &Path, const QString &Text) {
        QFile file(Path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(Text.toUtf8());
    }
    QTemporaryDir _Dir;
};

// The eight values the dialog showed when it was asked.
struct TySeen {
    bool ByXML = false, ByXSLT = false;
    QString XMLURL, XSLTURL, Parameters, SaveOutputPathOrURL;
    bool SaveOutput = false, Browser = false, Editor = false, View = false;
};

Ref<IyXSLTScenario> XMLRow(int32_t Where) { return New<CyXMLScenario>(Where); }

QString Flag(bool Value) { return Value ? u"true"_qs : u"false"_qs; }

} // namespace

class ToolsXSLTTest : public ToolsTest {
protected:
    // Answers the setup dialog: records what it showed, lets Change set the
    // user's values, and answers Result.
    void AnswerSetup(int Result, std::function<void(TSetupXSLTransformationDialog &)> Change = {}) {
        SetDialogAnswerHook([this, Result, Change](QObject &Object) {
            auto &dialog = dynamic_cast<TSetupXSLTransformationDialog &>(Object);
            Seen = {dialog.getByXML(),
                    dialog.getByXSLT(),
                    dialog.getXMLURL(),
                    dialog.getXSLTURL(),
                    dialog.getParameters(),
                    dialog.getSaveOutputPathOrURL(),
                    dialog.getSaveOutput(),
                    dialog.getOpenOutputInBrowser(),
                    dialog.getOpenOutputInEditor(),
                    dialog.getOpenOutputInOutputView()};
            ++Asked;
            if (Change)
                Change(dialog);
            return Result;
        });
    }

    void AddXML(const QString &XSLT, const QString &XML, const QString &Browser, const QString &Editor,
                const QString &View, const QString &Save = u"false"_qs, const QString &SaveURL = QString()) {
        AddXMLScenario(XSLT, XML, QString(), Save, SaveURL, Browser, Editor, View);
    }

    QString OutputText() { return Output->Editor->getFullText(); }

    TyRecordingBrowser _Browser;
    TySeen Seen;
    int Asked = 0;
};

// --- transformation

TEST_F(ToolsXSLTTest, WithoutScenarioTheSetupIsAskedAndCancellingChangesNothing) {
    OpenFixture(QStringLiteral("note.xml"));
    AnswerSetup(idCancel);
    const Ref<IyTools> tools = New<CyTools>();
    ASSERT_TRUE(tools->CanXSLTTransformActiveFile());
    tools->XSLTTransformActiveFile();
    EXPECT_EQ(Asked, 1);
    EXPECT_TRUE(Seen.ByXML);
    EXPECT_EQ(_Tables.XML->getCount0(), 0);
    EXPECT_TRUE(Log.isEmpty()) << Log.join(u'|').toStdString();
    EXPECT_TRUE(Errors->Tree.Log.isEmpty());
    EXPECT_TRUE(Output->MessTree.Log.isEmpty());
    EXPECT_TRUE(_Sync->Log.isEmpty());
}

TEST_F(ToolsXSLTTest, AConfirmedSetupIsStoredAndRunsAtOnce) {
    const Ref<TyToolsFile> doc = OpenFixture(QStringLiteral("note.xml"));
    AnswerSetup(idOK, [](TSetupXSLTransformationDialog &Dialog) {
        Dialog.setXSLTURL(ToolsDataURL(QStringLiteral("style.xsl")));
    });
    New<CyTools>()->XSLTTransformActiveFile();
    ASSERT_EQ(_Tables.XML->getCount0(), 1);
    EXPECT_EQ(XMLRow(0)->getXMLURL(), doc->Editor->getURL()->getToStr());
    EXPECT_EQ(_Sync->Log, (QStringList{u"stop"_qs, u"start"_qs}));
    EXPECT_TRUE(OutputText().contains(u"Hello, Ann"_qs)) << OutputText().toStdString();
    EXPECT_EQ(Log, QStringList{u"output window"_qs});
    // Not saved: the temporary file named after the stylesheet, in HTML.
    const QString file = UserPathTemporary(TyTrailingDelimiter::tdInclude) + u"[style.xsl.output]"_qs +
                         MIMETypeToFileExt(u"text/html"_qs, u".htm"_qs);
    EXPECT_TRUE(ReadAll(file).contains("Hello, Ann"));
}

TEST_F(ToolsXSLTTest, AFlagIsSetOnlyByTheTextTrue) {
    const Ref<TyToolsFile> doc = OpenFixture(QStringLiteral("note.xml"));
    QTemporaryDir dir;
    const QString saveURL = QUrl::fromLocalFile(dir.filePath(u"saved.html"_qs)).toString();
    for (const char *text : {"TRUE", "True", "1", "", "yes"}) {
        SCOPED_TRACE(text);
        Log.clear();
        _Tables.XML->Clear();
        const QString t = QString::fromLatin1(text);
        AddXML(ToolsDataURL(u"style.xsl"_qs), doc->Editor->getURL()->getToStr(), t, t, u"true"_qs, t, saveURL);
        New<CyTools>()->XSLTTransformActiveFile();
        EXPECT_EQ(Log, QStringList{u"output window"_qs});
        EXPECT_FALSE(QFile::exists(dir.filePath(u"saved.html"_qs)));
    }
    Log.clear();
    _Tables.XML->Clear();
    AddXML(ToolsDataURL(u"style.xsl"_qs), doc->Editor->getURL()->getToStr(), u"false"_qs, u"true"_qs, u"false"_qs,
           u"true"_qs, saveURL);
    New<CyTools>()->XSLTTransformActiveFile();
    EXPECT_EQ(Log, QStringList{u"editor "_qs + saveURL + u" real"_qs});
    EXPECT_TRUE(ReadAll(dir.filePath(u"saved.html"_qs)).contains("Hello, Ann"));
}

TEST_F(ToolsXSLTTest, ACompileFailureShowsItsErrorsAndMessagesOnlyInTheView) {
    const struct { bool Browser, Editor, View; } Cases[] = {{false, false, true}, {true, true, false}};
    const Ref<TyToolsFile> doc = OpenFixture(QStringLiteral("note.xml"));
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.View ? "view" : "browser and editor");
        Log.clear();
        Errors->Tree.Log.clear();
        Output->MessTree.Log.clear();
        Output->Editor->setIsReadOnly(false);
        Output->Editor->LoadText(u"an earlier output"_qs);
        _Tables.XML->Clear();
        AddXML(ToolsDataURL(u"broken.xsl"_qs), doc->Editor->getURL()->getToStr(), Flag(Case.Browser), Flag(Case.Editor),
               Flag(Case.View));
        New<CyTools>()->XSLTTransformActiveFile();
        EXPECT_EQ(Errors->Tree.Log, QStringList{u"open list"_qs});
        EXPECT_TRUE(_Browser.Arguments(0).isEmpty());
        EXPECT_TRUE(Log.filter(u"editor "_qs).isEmpty());
        if (Case.View) {
            EXPECT_TRUE(OutputText().isEmpty());
            EXPECT_FALSE(Output->Control.getTabsVisible());
        } else {
            EXPECT_EQ(OutputText(), u"an earlier output"_qs);
            EXPECT_TRUE(Output->MessTree.Log.isEmpty());
        }
    }
}

TEST_F(ToolsXSLTTest, AnIncludedStylesheetRunsTheScenarioOfTheStylesheetIncludingIt) {
    AddXSLTScenario(ToolsDataURL(u"main.xsl"_qs), ToolsDataURL(u"note.xml"_qs), QString(), u"false"_qs, QString(),
                    u"false"_qs, u"false"_qs, u"true"_qs);
    OpenFixture(QStringLiteral("module.xsl"));
    AnswerSetup(idCancel);
    const Ref<IyTools> tools = New<CyTools>();
    ASSERT_TRUE(tools->CanXSLTTransformActiveFile());
    tools->XSLTTransformActiveFile();
    EXPECT_EQ(Asked, 0);
    EXPECT_TRUE(OutputText().contains(u"from main to Ann"_qs)) << OutputText().toStdString();
    // The by-stylesheet run clears both windows first.
    EXPECT_EQ(Errors->Tree.Log, (QStringList{u"close"_qs, u"close"_qs}));
    EXPECT_FALSE(Output->Pages[0]->getVisible());
}

TEST_F(ToolsXSLTTest, NamingAnotherInputDocumentRunsWithTheScenarioJustStored) {
    QTemporaryDir dir;
    QFile::copy(ToolsDataPath(u"note.xml"_qs), dir.filePath(u"other.xml"_qs));
    const QString other = QUrl::fromLocalFile(dir.filePath(u"other.xml"_qs)).toString();
    const Ref<TyToolsFile> doc = OpenFixture(QStringLiteral("note.xml"));
    AnswerSetup(idOK, [other](TSetupXSLTransformationDialog &Dialog) {
        Dialog.setXSLTURL(ToolsDataURL(u"plain.xsl"_qs));
        Dialog.setXMLURL(other);
    });
    New<CyTools>()->XSLTTransformActiveFile();
    ASSERT_EQ(_Tables.XML->getCount0(), 1);
    EXPECT_EQ(XMLRow(0)->getXMLURL(), other);
    EXPECT_FALSE(GetXMLScenario(doc->Editor->getURL()));
    EXPECT_EQ(OutputText(), u"To: Ann"_qs);
    EXPECT_TRUE(Preferences.Boxes.isEmpty());
}

// "Choose >" offers the open documents with a real URL, inputs of every XML
// and JSON kind, stylesheets alone for the stylesheet; one taken fills its
// field. A caption's "&" shows as one.
TEST_F(ToolsXSLTTest, TheChooseButtonsOfferTheOpenDocumentsOfTheirKind) {
    OpenFixture(QStringLiteral("plain.xsl"));
    Open(u"file:///t/a%26b.json"_qs, "{}");
    Open(u"file:///t/Untitled.xml"_qs, "<u/>", false);
    OpenFixture(QStringLiteral("note.xml"));
    QStringList inputs, stylesheets, entries;
    QString taken;
    AnswerSetup(idCancel, [&](TSetupXSLTransformationDialog &Dialog) {
        for (const auto &Item : Dialog.getPossibleRealXMLSources())
            inputs << Item->getURL()->getToStr().section(u'/', -1);
        for (const auto &Item : Dialog.getPossibleRealXSLTSources())
            stylesheets << Item->getURL()->getToStr().section(u'/', -1);
        Dialog.ChooseXMLFileActionExecute();
        for (QAction *Entry : Dialog.getChooseDTDOrSchemaPopupMenu()->actions())
            entries << Entry->text().section(u' ', 0, 0);
        Dialog.getChooseDTDOrSchemaPopupMenu()->close();
        Dialog.ChooseXSLTStylesheetActionExecute();
        Dialog.getChooseDTDOrSchemaPopupMenu()->actions().front()->trigger();
        Dialog.getChooseDTDOrSchemaPopupMenu()->close();
        taken = Dialog.getXSLTURL();
    });
    New<CyTools>()->XSLTTransformActiveFile();
    EXPECT_EQ(inputs.join(u'|'), u"a%26b.json|note.xml|plain.xsl"_qs);
    EXPECT_EQ(stylesheets.join(u'|'), u"plain.xsl"_qs);
    EXPECT_EQ(entries.join(u'|'), u"a&&b.json|note.xml|plain.xsl"_qs);
    EXPECT_EQ(taken, ToolsDataURL(u"plain.xsl"_qs));
}

TEST_F(ToolsXSLTTest, AStylesheetSetupNamingAnotherStylesheetRunsTheScenarioJustStored) {
    // The stored stylesheet does not include the active one.
    OpenFixture(QStringLiteral("module.xsl"));
    AnswerSetup(idOK, [](TSetupXSLTransformationDialog &Dialog) {
        Dialog.setXSLTURL(ToolsDataURL(u"plain.xsl"_qs));
        Dialog.setXMLURL(ToolsDataURL(u"note.xml"_qs));
    });
    New<CyTools>()->XSLTTransformActiveFile();
    EXPECT_EQ(Asked, 1);
    EXPECT_TRUE(Seen.ByXSLT);
    EXPECT_EQ(OutputText(), u"To: Ann"_qs);
}

TEST_F(ToolsXSLTTest, ASetupThatCannotServeTheRunSaysWhy) {
    QTemporaryDir dir;
    const struct {
        const char *Name;
        std::function<void(TSetupXSLTransformationDialog &)> Change;
        int Stored;
    } Cases[] = {
        // A stylesheet that is not there has no tree that reaches the document.
        {"module.xsl",
         [&dir](TSetupXSLTransformationDialog &Dialog) {
             Dialog.setXSLTURL(QUrl::fromLocalFile(dir.filePath(u"gone.xsl"_qs)).toString());
         },
         1},
        // A scenario without input document has no key to be found by.
        {"note.xml",
         [](TSetupXSLTransformationDialog &Dialog) {
             Dialog.setXSLTURL(ToolsDataURL(u"style.xsl"_qs));
             Dialog.setXMLURL(QString());
         },
         0},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Preferences.Boxes.clear();
        Log.clear();
        _Tables.XML->Clear();
        _Tables.XSLT->Clear();
        OpenFixture(QString::fromLatin1(Case.Name));
        AnswerSetup(idOK, Case.Change);
        New<CyTools>()->XSLTTransformActiveFile();
        EXPECT_EQ(Preferences.Boxes.size(), 1) << Preferences.Boxes.join(u'|').toStdString();
        EXPECT_EQ(_Tables.XML->getCount0() + _Tables.XSLT->getCount0(), Case.Stored);
        EXPECT_TRUE(Log.isEmpty()) << Log.join(u'|').toStdString();
    }
}

// --- sinks

TEST_F(ToolsXSLTTest, OutputGoesToTheBrowserThenTheEditorThenTheView) {
    const Ref<IyBlob> blob = New<CyBlob>(New<CyAnsiStringRewindableInputStream>(QByteArray("<p>out</p>")));
    const QString url = u"file:///tmp/%5Bstyle.xsl.output%5D.html"_qs;
    New<CyToolsUAOutput>(true, true, true)->EndShowOutput(blob, nullptr, false, url);
    EXPECT_EQ(Log, (QStringList{u"editor "_qs + url + u" not real"_qs, u"output window"_qs}));
    EXPECT_EQ(_Browser.Arguments(), QStringList{url});
    EXPECT_EQ(_Files->Loaded, QStringList{u"<p>out</p>"_qs});
    EXPECT_EQ(OutputText(), u"<p>out</p>"_qs);
}

TEST_F(ToolsXSLTTest, AnOpenOutputDocumentInAnotherGroupIsReloadedAndTheFocusStays) {
    const QString url = ToolsDataURL(u"notes.txt"_qs);
    const Ref<TyToolsFile> output = Open(url, "old text", true, OtherGroup);
    const Ref<TyToolsFile> working = OpenFixture(QStringLiteral("note.xml"));
    Host.show();
    QApplication::setActiveWindow(&Host);
    working->Editor->setFocus();
    const Ref<IyBlob> blob = New<CyBlob>(New<CyAnsiStringRewindableInputStream>(QByteArray("new text")));
    New<CyToolsUAOutput>(false, true, false)->EndShowOutput(blob, nullptr, true, url);
    EXPECT_EQ(Log, QStringList{u"reload "_qs + url});
    EXPECT_EQ(output->Text(), u"new text"_qs);
    EXPECT_TRUE(_Files->Loaded.isEmpty());
    QWidget *focus = QApplication::focusWidget();
    ASSERT_TRUE(focus);
    EXPECT_TRUE(focus == Group || Group->isAncestorOf(focus));
}

TEST_F(ToolsXSLTTest, AFailedTransformationShowsItsMessagesOrEmptiesTheView) {
    const Ref<IyXMLErrs> messages = New<CyXMLErrs>(Ref<IyXMLErr>(New<CyXMLErr>(u"a message"_qs)));
    for (const bool withMessages : {false, true}) {
        SCOPED_TRACE(withMessages ? "messages" : "no messages");
        Log.clear();
        Output->MessTree.Log.clear();
        Output->Control.setTabsVisible(true);
        Output->Editor->LoadText(u"earlier"_qs);
        New<CyToolsUAOutput>(true, true, true)->EndShowOutput(withMessages ? messages : nullptr);
        EXPECT_TRUE(OutputText().isEmpty());
        EXPECT_TRUE(Output->Editor->getIsReadOnly());
        EXPECT_FALSE(Output->Control.getTabsVisible());
        if (withMessages) {
            EXPECT_EQ(Log, QStringList{u"output window"_qs});
            EXPECT_EQ(Output->MessTree.Log, QStringList{u"open list"_qs});
            EXPECT_EQ(Output->Pages[5]->getCaptionW(), u"Messages"_qs);
            EXPECT_TRUE(Output->Pages[5]->getVisible());
            EXPECT_EQ(Output->Control.getActivePage(), Output->Pages[5]);
        } else {
            EXPECT_TRUE(Log.isEmpty());
            EXPECT_EQ(Output->MessTree.Log, QStringList{u"close"_qs});
            EXPECT_TRUE(Output->Pages[5]->getCaptionW().isEmpty());
            EXPECT_FALSE(Output->Pages[5]->getVisible());
            EXPECT_EQ(Output->Control.getActivePage(), Output->Pages[4]);
        }
    }
}

TEST_F(ToolsXSLTTest, ASuccessfulOutputWithMessagesShowsTheTabsOutputAndMessages) {
    const Ref<IyBlob> blob = New<CyBlob>(New<CyAnsiStringRewindableInputStream>(QByteArray("result")));
    const Ref<IyXMLErrs> messages = New<CyXMLErrs>(Ref<IyXMLErr>(New<CyXMLErr>(u"a message"_qs)));
    const Ref<IyToolsUAOutput> sink = New<CyToolsUAOutput>(false, false, true);
    sink->BeginShowOutput();
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(Output->Pages[i]->getVisible()) << i;
    sink->EndShowOutput(blob, messages, false, u"file:///tmp/x.txt"_qs);
    EXPECT_EQ(Output->Pages[4]->getCaptionW(), u"Output"_qs);
    EXPECT_EQ(Output->Pages[5]->getCaptionW(), u"Messages"_qs);
    EXPECT_TRUE(Output->Pages[4]->getVisible());
    EXPECT_TRUE(Output->Pages[5]->getVisible());
    EXPECT_TRUE(Output->Control.getTabsVisible());
    EXPECT_EQ(OutputText(), u"result"_qs);
    EXPECT_TRUE(Output->Editor->getIsReadOnly());
    EXPECT_EQ(Output->Editor->getTabWidth(), 16);

    sink->EndShowOutput(blob, nullptr, false, u"file:///tmp/x.txt"_qs);
    EXPECT_FALSE(Output->Control.getTabsVisible());
    EXPECT_FALSE(Output->Pages[5]->getVisible());
    EXPECT_EQ(Output->Control.getActivePage(), Output->Pages[4]);
}

TEST_F(ToolsXSLTTest, WithoutOutputWindowTheViewShowsNothing) {
    Output.reset();
    const Ref<IyBlob> blob = New<CyBlob>(New<CyAnsiStringRewindableInputStream>(QByteArray("result")));
    New<CyToolsUAOutput>(false, false, true)->EndShowOutput(blob, nullptr, false, u"file:///tmp/x.txt"_qs);
    EXPECT_TRUE(Log.isEmpty());
}

// --- setup

TEST_F(ToolsXSLTTest, AnUntitledDocumentCannotBeSetUpNorTransformed) {
    Open(u"file:///untitled/Untitled1.xml"_qs, "<note/>", false);
    EXPECT_FALSE(New<CyToolsDialogs>()->CanSetupXSLTTransformation());
    EXPECT_FALSE(New<CyTools>()->CanXSLTTransformActiveFile());
}

TEST_F(ToolsXSLTTest, ANewXMLDocumentIsOfferedAsItsOwnInput) {
    const Ref<TyToolsFile> doc = OpenFixture(QStringLiteral("note.xml"));
    AnswerSetup(idCancel);
    const Ref<IyToolsDialogs> dialogs = New<CyToolsDialogs>();
    ASSERT_TRUE(dialogs->CanSetupXSLTTransformation());
    dialogs->SetupXSLTTransformation();
    EXPECT_TRUE(Seen.ByXML);
    EXPECT_FALSE(Seen.ByXSLT);
    EXPECT_EQ(Seen.XMLURL, doc->Editor->getURL()->getToStr());
    EXPECT_TRUE(Seen.XSLTURL.isEmpty());
    EXPECT_TRUE(Seen.Parameters.isEmpty());
    EXPECT_FALSE(Seen.SaveOutput);
    EXPECT_FALSE(Seen.Browser);
    EXPECT_FALSE(Seen.Editor);
    EXPECT_TRUE(Seen.View);
    EXPECT_EQ(_Tables.XML->getCount0(), 0);
}

TEST_F(ToolsXSLTTest, ReopeningTheSetupShowsTheStoredValuesAndOverwritesTheRow) {
    OpenFixture(QStringLiteral("note.xml"));
    const Ref<IyToolsDialogs> dialogs = New<CyToolsDialogs>();
    AnswerSetup(idOK, [](TSetupXSLTransformationDialog &Dialog) {
        Dialog.setXSLTURL(ToolsDataURL(u"style.xsl"_qs));
        Dialog.setOpenOutputInBrowser(true);
    });
    dialogs->SetupXSLTTransformation();
    AnswerSetup(idOK, [](TSetupXSLTransformationDialog &Dialog) { Dialog.setOpenOutputInEditor(true); });
    dialogs->SetupXSLTTransformation();
    EXPECT_EQ(Seen.XSLTURL, ToolsDataURL(u"style.xsl"_qs));
    EXPECT_TRUE(Seen.Browser);
    EXPECT_FALSE(Seen.Editor);
    ASSERT_EQ(_Tables.XML->getCount0(), 1);
    EXPECT_EQ(XMLRow(0)->getOpenOutputInBrowser(), u"true"_qs);
    EXPECT_EQ(XMLRow(0)->getOpenOutputInEditor(), u"true"_qs);
    EXPECT_EQ(_Sync->Log, (QStringList{u"stop"_qs, u"start"_qs, u"stop"_qs, u"start"_qs}));
}

TEST_F(ToolsXSLTTest, ASavePathThatIsNeitherPathNorURLIsRefusedWithAMessage) {
    OpenFixture(QStringLiteral("note.xml"));
    // A relative name is the document's neighbour; one that no URL can
    // carry (an unpaired surrogate) is neither a path nor a URL.
    const QString Unusable = u"relative/out"_qs + QChar(0xD800) + u".html"_qs;
    AnswerSetup(idOK, [&Unusable](TSetupXSLTransformationDialog &Dialog) {
        Dialog.setXSLTURL(ToolsDataURL(u"style.xsl"_qs));
        Dialog.setSaveOutput(true);
        Dialog.setSaveOutputPathOrURL(Unusable);
    });
    New<CyTools>()->XSLTTransformActiveFile();
    EXPECT_EQ(_Tables.XML->getCount0(), 0);
    ASSERT_EQ(Preferences.Boxes.size(), 1);
    EXPECT_TRUE(Preferences.Boxes[0].contains(u"relative/out"_qs)) << Preferences.Boxes[0].toStdString();
    EXPECT_TRUE(_Sync->Log.isEmpty());
    EXPECT_TRUE(Log.isEmpty());
}

TEST_F(ToolsXSLTTest, ScenarioURLsAreStoredWithoutPasswords) {
    OpenFixture(QStringLiteral("note.xml"));
    AnswerSetup(idOK, [](TSetupXSLTransformationDialog &Dialog) {
        Dialog.setXSLTURL(u"ftp://ann:secret@tarnwick.example/style.xsl"_qs);
        Dialog.setSaveOutput(true);
        Dialog.setSaveOutputPathOrURL(u"sftp://ann:hidden@tarnwick.example/out.html"_qs);
    });
    New<CyToolsDialogs>()->SetupXSLTTransformation();
    ASSERT_EQ(_Tables.XML->getCount0(), 1);
    const Ref<IyXSLTScenario> row = XMLRow(0);
    EXPECT_EQ(row->getXSLTURL(), u"ftp://ann@tarnwick.example/style.xsl"_qs);
    EXPECT_EQ(row->getSaveOutputURL(), u"sftp://ann@tarnwick.example/out.html"_qs);
}

TEST_F(ToolsXSLTTest, AnIncludedStylesheetIsSetUpThroughTheStylesheetIncludingIt) {
    AddXSLTScenario(ToolsDataURL(u"main.xsl"_qs), ToolsDataURL(u"note.xml"_qs), QString(), u"false"_qs, QString(),
                    u"false"_qs, u"false"_qs, u"true"_qs);
    OpenFixture(QStringLiteral("module.xsl"));
    AnswerSetup(idCancel);
    New<CyToolsDialogs>()->SetupXSLTTransformation();
    EXPECT_TRUE(Seen.ByXSLT);
    EXPECT_EQ(Seen.XSLTURL, ToolsDataURL(u"main.xsl"_qs));
    EXPECT_EQ(Seen.XMLURL, ToolsDataURL(u"note.xml"_qs));
}
