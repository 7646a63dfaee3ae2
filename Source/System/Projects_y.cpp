/*
 * Keeps two URL lists that are in memory only between Enter and the matching Leave. The outermost
 * Enter takes the shared lock and reads both files, the accessors work on the lists in memory, and
 * the outermost Leave writes back what changed and drops the lists. Nested brackets only take the
 * counter again and change the depth. The TyListFile of a list carries what reading found over to
 * writing: whether the file was readable, its bytes and the faults already shown. The stamp
 * function looks at the files without a bracket.
 */
#include "System/Projects_y.h"

#include "Collections/Assert_y.h"
#include "Collections/Hooks_y.h"
#include "Collections/ResourceStrings_y.h"
#include "IO/AtomicOutputStream18_y.h"
#include "IO/URLSyntax_y.h"
#include "System/Folders_y.h"
#include "System/TextKeyedCache_y.h"

#include <QFile>
#include <QtEndian>

#include <exception>

#include <sys/stat.h>

namespace {

const QString cLineEnd = QStringLiteral("\r\n");

const ResourceString SCannotRead("Projects_y",
                                 "The project list \"%s\" cannot be read and is left as it is.\r\n\r\n%s");
const ResourceString SCannotWrite("Projects_y", "The project list \"%s\" could not be written; it keeps its previous "
                                                "entries.\r\n\r\n%s");

// The file's bytes for a list: UTF-16LE, each URL ended by CR LF.
QByteArray ListBytes(const Ref<IyFastObjectList<IyURL>> &URLs) {
    const QString text = URLs->getText(cLineEnd);
    // Two bytes for each UTF-16 unit: one URL of 20 characters with its CR LF takes (20 + 2) * 2 =
    // 44 bytes.
    QByteArray bytes(text.size() * 2, Qt::Uninitialized);
    qToLittleEndian<quint16>(text.constData(), text.size(), bytes.data());
    return bytes;
}

// Each bracket reads both lists: the URL of each file is parsed once for its
// text (the per-user folder follows the environment, which tests change).
Ref<IyLocalURL> ProjectsFile(const QString &Name) {
    static TyTextKeyedCache<Ref<IyLocalURL>> files;
    return files.Get(UserURLProjects(TyTrailingDelimiter::tdInclude) + Name,
                     [](const QString &URL) { return Ref<IyLocalURL>(New<CyLocalURL>(URL)); });
}

} // namespace

CyProjects::CyProjects(const Ref<IyApplicationCounter> &Counter) : _Counter(Counter) {}

bool CyProjects::ReadProjectURLs(TyURLs &URLs, const Ref<IyLocalURL> &LocalURL, QString *Reason,
                                 std::optional<QByteArray> *FileBytes) {
    // Made before anything can fail in the reading, so the caller has a list, if an empty one,
    // even when the answer is false.
    URLs = New<CyFastObjectList<IyURL>>();
    if (FileBytes)
        FileBytes->reset();
    QString reason;
    try {
        QFile file(LocalURL->getAsPath()->getToStr());
        if (!file.open(QIODevice::ReadOnly)) {
            // Asked only after open failed: a missing file is a valid empty list, while one that
            // exists but does not open goes on to the failure below with its reason.
            if (!file.exists())
                return true; // no list yet
            reason = file.errorString();
        } else {
            const QByteArray bytes = file.readAll();
            if (file.error() != QFileDevice::NoError) {
                reason = file.errorString();
            } else {
                if (FileBytes)
                    *FileBytes = bytes;
                // UTF-16LE code units; a trailing odd byte is ignored.
                QString text(bytes.size() / 2, Qt::Uninitialized);
                qFromLittleEndian<quint16>(bytes.constData(), text.size(), text.data());
                for (const QString &line : yString::Split(text, cLineEnd)) {
                    try {
                        URLs->InsertAtEnd(New<CyURL>(line));
                    } catch (const std::exception &) {
                        // A damaged line costs only itself.
                    }
                }
                return true;
            }
        }
    } catch (const std::exception &e) {
        reason = GetExceptionMessage(e);
    }
    // Only failures get here. Entries inserted before an exception are dropped, so false comes
    // with an empty list and never with part of one.
    URLs->Clear(0);
    if (Reason)
        *Reason = reason;
    return false;
}

bool CyProjects::WriteProjectURLs(TyURLs &URLs, const Ref<IyLocalURL> &LocalURL, QString *Reason) {
    bool written = true;
    try {
        const QByteArray bytes = ListBytes(URLs);
        const Ref<CyAtomicOutputStream18> stream = New<CyAtomicOutputStream18>(LocalURL);
        stream->Write(bytes.constData(), bytes.size());
        stream->Finish();
    } catch (const std::exception &e) {
        written = false;
        if (Reason)
            *Reason = GetExceptionMessage(e);
    }
    URLs = nullptr;
    return written;
}

void CyProjects::Read(TyURLs &URLs, TyListFile &File) {
    const Ref<IyLocalURL> url = ProjectsFile(File.Name);
    QString reason;
    File.Readable = ReadProjectURLs(URLs, url, &reason, &File.ReadBytes);
    if (File.Readable) {
        // A successful read allows the warning again, so a later fault is shown anew.
        File.ReadReported = false;
    } else if (!File.ReadReported) {
        File.ReadReported = true;
        ShowMessageFormat(SCannotRead, {url->getAsPath()->getToStr(), reason}, TyMessageKind::mkWarning);
    }
}

void CyProjects::Write(TyURLs &URLs, TyListFile &File) {
    // The list in memory began empty because reading failed, so writing it would replace the
    // file's entries. Changes made in this bracket are dropped instead.
    if (!File.Readable) {
        URLs = nullptr; // the file keeps what could not be read
        return;
    }
    // ReadBytes has no value when there was no file, so even an empty list is then written and
    // creates it. The comparison is made on the encoded bytes: a file with a skipped line differs
    // from its list and is rewritten without that line.
    if (File.ReadBytes && ListBytes(URLs) == *File.ReadBytes) {
        URLs = nullptr; // unchanged: no write, no sync to disk
        return;
    }
    const Ref<IyLocalURL> url = ProjectsFile(File.Name);
    QString reason;
    if (WriteProjectURLs(URLs, url, &reason)) {
        File.WriteReported = false;
    } else if (!File.WriteReported) {
        File.WriteReported = true;
        ShowMessageFormat(SCannotWrite, {url->getAsPath()->getToStr(), reason}, TyMessageKind::mkWarning);
    }
}

void CyProjects::Enter() {
    _Counter->Enter();
    // The counter is taken at every level, so each successful Enter needs its own Leave. Only the
    // step from 0 to 1 reads the files; an inner bracket sees the lists as the outer one has
    // changed them. _Depth is touched only while the counter is held.
    if (_Depth++ > 0)
        return;
    try {
        Read(_ActiveProjectURLs, _ActiveFile);
        Read(_RecentProjectURLs, _RecentFile);
    } catch (...) {
        // No per-user folder: the caller gets the error and no bracket.
        _ActiveProjectURLs = nullptr;
        // Restores the state before Enter, so that CheckInside fails again and the next Enter
        // reads both files. The caller must not call Leave after this error.
        _RecentProjectURLs = nullptr;
        _Depth = 0;
        _Counter->Leave();
        throw;
    }
}

void CyProjects::Leave() {
    CheckInside();
    // At depth 2 this goes to 1 and keeps the lists for the outer bracket; from 1 it goes to 0 and
    // writes them.
    if (--_Depth > 0) {
        _Counter->Leave();
        return;
    }
    try {
        Write(_ActiveProjectURLs, _ActiveFile);
        Write(_RecentProjectURLs, _RecentFile);
    } catch (...) {
        // The bracket ends even when writing raises: the depth is already 0, the lists go and the
        // lock is released before the error travels on.
        _ActiveProjectURLs = nullptr;
        _RecentProjectURLs = nullptr;
        _Counter->Leave();
        throw;
    }
    _Counter->Leave();
}

// Enter reads the recent list last and Leave drops both, so this one pointer stands for the two
// lists.
void CyProjects::CheckInside() { yAssert(bool(_RecentProjectURLs), "Source/System/Projects_y", __LINE__); }

void CyProjects::AddRecentProjectURL(const Ref<IyURL> &URL) {
    CheckInside();
    // The old entry is removed before the new one goes in front: with A, B, C, adding C gives C,
    // A, B. The loop stops at the first match, since Remove shifts the later indexes. URL must not
    // be null.
    for (int32_t i = 0; i < _RecentProjectURLs->getCount(); ++i)
        if (URL->IsSameAsObject(_RecentProjectURLs->getItems(i))) {
            _RecentProjectURLs->Remove(i);
            break;
        }
    _RecentProjectURLs->InsertAtBegin(URL);
}

void CyProjects::Clear() {
    CheckInside();
    _RecentProjectURLs->Clear(0);
}

Ref<IyURL> CyProjects::getActiveProjectURL() {
    CheckInside();
    // The file may hold several lines; more than one names no single project and counts as none.
    return _ActiveProjectURLs->getCount() == 1 ? _ActiveProjectURLs->getItems(0) : nullptr;
}

void CyProjects::setActiveProjectURL(const Ref<IyURL> &ActiveProjectURL) {
    CheckInside();
    // Clearing first keeps the list at one entry at most, which the getter relies on; null leaves
    // it empty and so records no active project.
    _ActiveProjectURLs->Clear(0);
    if (ActiveProjectURL)
        _ActiveProjectURLs->InsertAtEnd(ActiveProjectURL);
}

Ref<IyPath> CyProjects::getMostRecentProjectPath() {
    const Ref<IyURL> url = getMostRecentProjectURL();
    if (!url)
        return nullptr;
    try {
        return New<CyPath>(CyURLSyntax::ToPathSyntax(url));
    } catch (const std::exception &) {
        return nullptr; // a project elsewhere than in a local file
    }
}

Ref<IyURL> CyProjects::getMostRecentProjectURL() {
    CheckInside();
    return _RecentProjectURLs->getCount() > 0 ? _RecentProjectURLs->getItems(0) : nullptr;
}

int32_t CyProjects::getCount() {
    CheckInside();
    return _RecentProjectURLs->getCount();
}

Ref<IyURL> CyProjects::getProjects(int32_t Index) {
    CheckInside();
    return _RecentProjectURLs->getItems(Index);
}

QByteArray ProjectsFilesStamp() {
    // The folder is not made here: a missing one stamps its files missing.
    const QString folder = UserPathAsIs(QStringLiteral("Projects"), TyTrailingDelimiter::tdInclude);
    QByteArray stamp;
    // The order is fixed, so the position tells which file a part belongs to. With no Active.txt,
    // and Recent.txt on device 5 with file number 12, 44 bytes, seconds 100 and nanoseconds 7, the
    // stamp is "-;5:12:44:100.7;".
    for (const char *name : {"Active.txt", "Recent.txt"}) {
        struct stat st {};
        // Any failure of stat counts as a missing file, not only an absent one.
        if (::stat(QFile::encodeName(folder + QLatin1String(name)).constData(), &st) != 0) {
            stamp += "-;";
            continue;
        }
        stamp += QByteArray::number(qulonglong(st.st_dev)) + ':' + QByteArray::number(qulonglong(st.st_ino)) + ':' +
                 QByteArray::number(qlonglong(st.st_size)) + ':' + QByteArray::number(qlonglong(st.st_mtim.tv_sec)) +
                 '.' + QByteArray::number(qlonglong(st.st_mtim.tv_nsec)) + ';';
    }
    return stamp;
}

Ref<IyProjects> Projects() {
    // Made once even when threads call together; the static reference keeps it for the rest of the
    // process.
    static Ref<IyProjects> projects = New<CyProjects>(ApplicationCounter());
    return projects;
}
