#pragma once
// The command layer over real editor windows: three editor tool windows of
// the window manager (group 1 shown), the process-wide editor groups, the
// application command object as Files and a command object per page. Message
// boxes and dialogs are answered from queues; what they were asked is kept.

#include "App/Command_xT.h"
#include "App/File_xT.h"
#include "Collections/Hooks_y.h"
#include "Controls/PageControl_y.h"
#include "System/FileNil_xT.h"
#include "ToolWindows/EditorGroups_y.h"
#include "ToolWindows/EditorToolWindow_y.h"
#include "Windows/Dialogs/Dialogs_xT.h"
#include "Windows/Editor/Editor_xT.h"
#include "Workbench/WindowManagerGroupID_y.h"
#include "Workbench/WindowManagerWindowID_y.h"
#include "Workbench/WindowManager_y.h"
#include "XML/FiletypeTextHooks_y.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include <deque>
#include <functional>
#include <vector>

class TyEditorWindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(_Dir.isValid());
        InstallFiletypeTextHooks();
        _Files = New<TxFiles>();
        SetFiles(_Files);
        SetEditorFileMaker([this](TPageW *Page) -> Ref<IxFile> {
            return Page ? Ref<IxFile>(New<TxFile>(_Files.get(), Page)) : Ref<IxFile>(New<TxFileNil>());
        });
        FinalizeWindowManager();
        InitializeWindowManager();
        const Ref<IyWindowManagerGroupID> group = New<CyWindowManagerGroupID>(New<CyGUID>());
        WindowManager()->getGroups()->RegisterGroup(
            group, {QStringLiteral("TyEditorToolWindow"), nullptr},
            New<CyWindowManagerGroupID>(New<CyGUID>(QStringLiteral("{00000000-0000-0000-0000-000000000000}"))),
            New<CyDockHostGeometry>(0, -1), New<CyDockHostGeometry>(0, -1));
        for (int k = 0; k < 3; ++k) {
            const Ref<IyWindowManagerWindowID> id = New<CyWindowManagerWindowID>(New<CyGUID>(cEditorWindowIDs[k]));
            WindowManager()->getWindows()->RegisterWindow(id, group);
            auto *window = new TyEditorToolWindow();
            window->setIsFloating(true);
            WindowManager()->getWindows()->CreateWindow(id, window);
            window->CreateWindowEvent();
            window->resize(400, 300);
            _Windows.push_back(window);
        }
        ShowWindows(1);
        EditorGroups()->setActivePageControl(Group(1));
        // The windows took the events; the tests listen instead.
        _Files->setOnOpen([this](IxFiles *, const Ref<IyFiletype> &) { Events << QStringLiteral("open"); });
        _Files->setOnSave(
            [this](IxFiles *, const QString &, const Ref<IyFiletype> &) { Events << QStringLiteral("save"); });
        _Files->setOnSaveAs([this](IxFiles *, const QString &, const Ref<IyFiletype> &, const Ref<IyFiletype> &) {
            Events << QStringLiteral("save as");
        });
        _Files->setOnReopen(
            [this](IxFiles *, const QString &, const Ref<IyFiletype> &) { Events << QStringLiteral("reopen"); });
        _Files->setOnClose([this](IxFiles *, const Ref<IyFiletype> &) { Events << QStringLiteral("close"); });
        SetMessageBoxHook([this](TyMessageKind, TyMessageButtons, const QString &, const QString &Text) {
            Asked << Text;
            if (Answers.empty())
                return idCancel;
            const int answer = Answers.front();
            Answers.pop_front();
            return answer;
        });
        SetDialogAnswerHook([this](QObject &Dialog) {
            ++DialogsShown;
            if (DialogAnswers.empty())
                return 0;
            const auto answer = DialogAnswers.front();
            DialogAnswers.pop_front();
            return answer(Dialog);
        });
    }
    void TearDown() override {
        SetDialogAnswerHook(nullptr);
        SetMessageBoxHook(nullptr);
        // The window manager deletes the windows it holds.
        FinalizeWindowManager();
        SetEditorFileMaker(nullptr);
        SetFiles(nullptr);
        UninstallFiletypeTextHooks();
    }

    TPageControlW *Group(int k) { return _Windows[size_t(k - 1)]->PageControlW; }
    void ShowWindows(int Count) {
        for (int k = 1; k <= 3; ++k)
            _Windows[size_t(k - 1)]->setVisible(k <= Count);
    }
    QString PathOf(const QString &Name) { return _Dir.filePath(Name); }
    QString URLOf(const QString &Name) { return QUrl::fromLocalFile(_Dir.filePath(Name)).toString(QUrl::FullyEncoded); }
    void Write(const QString &Name, const QByteArray &Bytes) {
        QFile out(PathOf(Name));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(Bytes);
    }
    QByteArray Read(const QString &Name) {
        QFile in(PathOf(Name));
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }
    // Writes the file (when Bytes is given) and opens it in the active group.
    bool Open(const QString &Name, const QByteArray &Bytes = QByteArray()) {
        if (!Bytes.isNull())
            Write(Name, Bytes);
        LastError.clear();
        const bool opened = _Files->OpenURL(New<CyURL>(URLOf(Name)), LastError, nullptr);
        EXPECT_TRUE(opened || !LastError.isEmpty());
        return opened;
    }
    // Opens the file into group k (after its last page).
    bool OpenIn(int k, const QString &Name, const QByteArray &Bytes) {
        Write(Name, Bytes);
        QString error;
        return _Files->OpenURL(New<CyPageIndex_GLOBAL_>(Group(k), New<CyPageIndex_LOCAL_>(-1)), New<CyURL>(URLOf(Name)),
                               error, nullptr);
    }
    // Types Text at the start of document Index.
    void Edit(int32_t Index, const QString &Text = QStringLiteral("x")) {
        const Ref<IxMarkupDocument> doc = _Files->getFiles(Index)->getEditor()->getMarkupDocument();
        doc->setText(doc->getBeginOfDocument(), doc->getBeginOfDocument(), Text);
    }
    QString Text(int32_t Index) {
        const Ref<IxMarkupDocument> doc = _Files->getFiles(Index)->getEditor()->getMarkupDocument();
        return doc->getText(doc->getBeginOfDocument(), doc->getEndOfDocument());
    }
    // The file names of the documents of group k, in page order.
    QStringList Names(int k) {
        QStringList names;
        for (int32_t i = 0; i < Group(k)->getPageCount(); ++i)
            if (TxEditor *editor = _Windows[size_t(k - 1)]->getEditorOnPage(Group(k)->getPages(i)))
                names << editor->getFileNameExtUSER();
        return names;
    }
    static std::string Joined(const QStringList &List) { return List.join(QStringLiteral(" | ")).toStdString(); }

    QTemporaryDir _Dir;
    Ref<TxFiles> _Files;
    std::vector<TyEditorToolWindow *> _Windows;
    QStringList Events;
    QStringList Asked;
    std::deque<int> Answers;
    std::deque<std::function<int(QObject &Dialog)>> DialogAnswers;
    int DialogsShown = 0;
    QString LastError;
};
