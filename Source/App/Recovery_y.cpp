#include "App/Recovery_y.h"

#include "Collections/Exception_y.h"
#include "Collections/Hooks_y.h"
#include "Collections/ResourceStrings_y.h"
#include "Controls/PageDragDrop_y.h"
#include "IO/Blob_y.h"
#include "IO/Encoding_y.h"
#include "IO/URLGUI_y.h"
#include "System/Command_xI.h"
#include "System/CrashReport_y.h"
#include "System/Folders_y.h"
#include "System/Settings_y.h"
#include "Text/MarkupDocumentFiletype_y.h"
#include "ToolWindows/EditorGroups_y.h"
#include "ToolWindows/EditorToolWindow_y.h"
#include "Windows/Editor/Editor_xT.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

#include <unistd.h>

namespace {

const ResourceString SCannotWriteCopy("Recovery_y", "Cannot write the recovery copy \"%s\": %s");
const ResourceString SRestore("Recovery_y",
                              "%s\r\n\r\nThis document had unsaved changes when Tarnwick ended, and a copy of them was "
                              "kept.\r\n\r\nDo you wish to restore it? No discards the copy.");

const QString cText = QStringLiteral(".txt");
const QString cInfo = QStringLiteral(".info");

// The newlines and their names in the info file.
constexpr std::pair<const char *, const char *> cNLNames[] = {{"\r\n", "CRLF"}, {"\n", "LF"}, {"\r", "CR"}};

QString NLName(const QString &NL) {
    for (const auto &[nl, name] : cNLNames)
        if (NL == QLatin1String(nl))
            return QLatin1String(name);
    return QString();
}

QString NLOfName(const QString &Name) {
    for (const auto &[nl, name] : cNLNames)
        if (Name == QLatin1String(name))
            return QLatin1String(nl);
    return QString();
}

// Written beside the target and renamed over it at the commit, so that a
// reader, or the next start after a crash mid-write, finds the whole copy or
// none; owner-only before its first byte.
void WriteAtomically(const QString &Path, const QByteArray &Bytes) {
    QSaveFile file(Path);
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        file.write(Bytes) != Bytes.size() || !file.commit())
        throw QuintleException(SCannotWriteCopy, {Path, file.errorString()});
}

QString InfoText(const TyRecoveryCopy &Copy) {
    return QStringLiteral("URL=%1\nUntitled=%2\nEncoding=%3\nBOM=%4\nNL=%5\n")
        .arg(Copy.URL, Copy.Untitled ? QStringLiteral("1") : QStringLiteral("0"), Copy.Encoding,
             Copy.BOM ? QStringLiteral("1") : QStringLiteral("0"), NLName(Copy.NL));
}

// The copy of one document, or nothing for a saved one.
bool CopyOf(TxEditor *Editor, TyRecoveryCopy &Copy) {
    if (!Editor)
        return false;
    const Ref<IxMarkupDocument> doc = Editor->getMarkupDocument();
    if (!doc || !Editor->getHasUnsavedText() || doc->getIsBinary())
        return false;
    const Ref<IyMarkupDocumentFiletype> filetype = doc->getFiletype();
    // A file's URL, or the name an untitled document is shown under.
    const Ref<IyURL> url = Editor->getURL();
    const Ref<IyEncoding> encoding = filetype ? filetype->getEncoding() : nullptr;
    Copy.URL = url ? url->getToStr() : QString();
    Copy.Untitled = Editor->getIsUntitled();
    Copy.Encoding = encoding ? encoding->getName() : QString();
    Copy.BOM = filetype && filetype->getBOM();
    Copy.NL = doc->getNL();
    // Lines come joined with CR LF; the copy keeps the document's own newline.
    Copy.Text = doc->getText(doc->getBeginOfDocument(), doc->getEndOfDocument());
    if (!Copy.NL.isEmpty() && Copy.NL != QLatin1String("\r\n"))
        Copy.Text.replace(QLatin1String("\r\n"), Copy.NL);
    return true;
}

// The editor of the copy's own file, opened; null when it cannot be opened.
TxEditor *OpenedFile(const Ref<IyURL> &URL) {
    QString error;
    Ref<IyInteger> where;
    if (!Files()->OpenURL(URL, error, nullptr) || !Files()->Find(URL, where))
        return nullptr;
    return Files()->getFiles(where->getValue())->getEditor();
}

// A new untitled document's editor, named by URL, which also chooses its
// kind: for a copy that has no file to open.
TxEditor *NewUntitled(const Ref<IyURL> &URL) {
    std::vector<TxEditor *> before;
    for (int32_t i = 1; i <= Files()->getCount(); ++i)
        before.push_back(Files()->getFiles(i)->getEditor());
    const Ref<IyEditorGroups> groups = EditorGroups();
    TyEditorToolWindow *window = groups ? groups->getActiveEditorToolWindow() : nullptr;
    QString error;
    // A new page whatever is open: an open document of the same name stays.
    if (!window || !window->LoadBufferedInputStream(New<CyPageIndex_LOCAL_>(-1), URL->getToStr(), false,
                                                    New<CyBlobByMemory>()->CreateBufferedInputStream(),
                                                    Files()->getEditorOptions(), error))
        return nullptr;
    for (int32_t i = 1; i <= Files()->getCount(); ++i)
        if (TxEditor *editor = Files()->getFiles(i)->getEditor();
            editor && std::find(before.begin(), before.end(), editor) == before.end())
            return editor;
    return nullptr;
}

// Opens the copy's document with the recovered text as one edit over it, so
// it shows as modified and undo goes back to what the file holds. A document
// never saved, or whose file is gone, comes back as a new untitled one.
bool Restore(const TyRecoveryCopy &Copy) {
    if (!FilesAssigned() || Copy.URL.isEmpty())
        return false;
    const Ref<IyURL> url = New<CyURL>(Copy.URL);
    // An untitled document's name may be a file's too: that file is not it.
    TxEditor *editor = Copy.Untitled ? nullptr : OpenedFile(url);
    const bool real = editor != nullptr;
    if (!editor)
        editor = NewUntitled(url);
    if (!editor)
        return false;
    const Ref<IxMarkupDocument> doc = editor->getMarkupDocument();
    if (!Copy.NL.isEmpty())
        doc->setNL(Copy.NL);
    doc->setText(doc->getBeginOfDocument(), doc->getEndOfDocument(), Copy.Text);
    // A new document was made empty: its kind is what its text makes, as a
    // load would find.
    if (!real)
        editor->CheckFiletypeAfterLoad();
    if (!Copy.Encoding.isEmpty())
        if (const Ref<IyEncoding> encoding = Encodings()->getEncodingByName(Copy.Encoding)) {
            const Ref<IyMarkupDocumentFiletype> filetype = doc->getFiletype();
            doc->setFiletype(MarkupDocumentFiletypeFactory()->Renew(
                filetype, real ? url : (filetype ? filetype->getURL() : nullptr), real, Copy.BOM, encoding,
                filetype && filetype->getEncodingFixed()));
        }
    return true;
}

void WriteAllSilently() {
    try {
        WriteRecoveryCopies();
    } catch (...) {
        // Inside a fatal report: what could not be kept is lost either way.
    }
}

} // namespace

QString RecoveryFolder() { return UserPath(QStringLiteral("Recovery"), TyTrailingDelimiter::tdExclude); }

void WriteRecoveryCopy(const QString &Folder, TyRecoveryCopy &Copy) {
    const QString stem = Folder + u'/' + QString::number(::getpid()) + u'-';
    int n = 1;
    while (QFile::exists(stem + QString::number(n) + cText) || QFile::exists(stem + QString::number(n) + cInfo))
        ++n;
    Copy.Name = QString::number(::getpid()) + u'-' + QString::number(n);
    WriteAtomically(stem + QString::number(n) + cText, Copy.Text.toUtf8());
    WriteAtomically(stem + QString::number(n) + cInfo, InfoText(Copy).toUtf8());
}

std::vector<TyRecoveryCopy> ReadRecoveryCopies(const QString &Folder) {
    std::vector<TyRecoveryCopy> copies;
    QStringList infos = QDir(Folder).entryList({QStringLiteral("*") + cInfo}, QDir::Files);
    std::sort(infos.begin(), infos.end());
    for (const QString &info : infos) {
        TyRecoveryCopy copy;
        copy.Name = info.chopped(cInfo.size());
        QFile infoFile(Folder + u'/' + info), textFile(Folder + u'/' + copy.Name + cText);
        if (!infoFile.open(QIODevice::ReadOnly) || !textFile.open(QIODevice::ReadOnly))
            continue;
        for (const QString &line : QString::fromUtf8(infoFile.readAll()).split(u'\n')) {
            const QString key = line.section(u'=', 0, 0), value = line.section(u'=', 1);
            if (key == QLatin1String("URL"))
                copy.URL = value;
            else if (key == QLatin1String("Untitled"))
                copy.Untitled = value == QLatin1String("1");
            else if (key == QLatin1String("Encoding"))
                copy.Encoding = value;
            else if (key == QLatin1String("BOM"))
                copy.BOM = value == QLatin1String("1");
            else if (key == QLatin1String("NL"))
                copy.NL = NLOfName(value);
        }
        copy.Text = QString::fromUtf8(textFile.readAll());
        copies.push_back(std::move(copy));
    }
    return copies;
}

void DeleteRecoveryCopy(const QString &Folder, const TyRecoveryCopy &Copy) {
    // The info file first: without it the text alone is no copy.
    QFile::remove(Folder + u'/' + Copy.Name + cInfo);
    QFile::remove(Folder + u'/' + Copy.Name + cText);
}

int WriteRecoveryCopies() {
    if (!FilesAssigned())
        return 0;
    int written = 0;
    QString folder;
    for (int32_t i = 1; i <= Files()->getCount(); ++i) {
        try {
            TyRecoveryCopy copy;
            if (!CopyOf(Files()->getFiles(i)->getEditor(), copy))
                continue;
            if (folder.isEmpty())
                folder = RecoveryFolder();
            WriteRecoveryCopy(folder, copy);
            ++written;
        } catch (const std::exception &e) {
            std::fprintf(stderr, "%s\n", GetExceptionMessage(e).toLocal8Bit().constData());
        }
    }
    return written;
}

void OfferRecoveredDocuments() {
    QString folder;
    try {
        folder = RecoveryFolder();
    } catch (const std::exception &e) {
        ShowException(e);
        return;
    }
    for (const TyRecoveryCopy &copy : ReadRecoveryCopies(folder)) {
        QString display = copy.URL;
        try {
            // A document never saved is known by its name alone: the folder
            // its name is placed in was never the user's.
            display = copy.Untitled ? New<CyURL>(copy.URL)->getFileNameExt()
                                    : CyURLGUI::DisplayAbsoluteURL__NO_INPUT__(New<CyURL>(copy.URL));
        } catch (const std::exception &) {
            // A URL that cannot be shown more readably is shown as it stands.
        }
        switch (MessageBoxFormat(SRestore.get(), {display}, TyMessageKind::mkConfirmation,
                                 {TyMessageButton::mbtYes, TyMessageButton::mbtNo})) {
        case idYes:
            try {
                if (Restore(copy))
                    DeleteRecoveryCopy(folder, copy);
            } catch (const std::exception &e) {
                // The copy stays for another try.
                ShowException(e);
            }
            break;
        case idNo:
            DeleteRecoveryCopy(folder, copy);
            break;
        default:
            break; // nobody answered: the copy waits for the next start
        }
    }
}

void InitializeRecovery() {
    SetFatalReportRecoveryHook(&WriteAllSilently);
    SetSettingsFatalStopHook(&WriteAllSilently);
}

void FinalizeRecovery() {
    SetSettingsFatalStopHook(nullptr);
    SetFatalReportRecoveryHook(nullptr);
}
