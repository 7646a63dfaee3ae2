#include "System/Projects_y.h"

#include "Collections/Assert_y.h"
#include "IO/AtomicOutputStream18_y.h"
#include "IO/URLSyntax_y.h"
#include "System/Folders_y.h"

#include <QFile>
#include <QtEndian>

namespace {

const QString cLineEnd = QStringLiteral("\r\n");

Ref<IyLocalURL> ProjectsFile(const QString &Name) {
    return New<CyLocalURL>(UserURLProjects(TyTrailingDelimiter::tdInclude) + Name);
}

} // namespace

CyProjects::CyProjects(const Ref<IyApplicationCounter> &Counter) : _Counter(Counter) {}

void CyProjects::ReadProjectURLs(TyURLs &URLs, const Ref<IyLocalURL> &LocalURL) {
    URLs = New<CyFastObjectList<IyURL>>();
    try {
        QFile file(LocalURL->getAsPath()->getToStr());
        if (!file.open(QIODevice::ReadOnly))
            return;
        const QByteArray bytes = file.readAll();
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
    } catch (const std::exception &) {
    }
}

void CyProjects::WriteProjectURLs(TyURLs &URLs, const Ref<IyLocalURL> &LocalURL) {
    try {
        const QString text = URLs->getText(cLineEnd);
        QByteArray bytes(text.size() * 2, Qt::Uninitialized);
        qToLittleEndian<quint16>(text.constData(), text.size(), bytes.data());
        const Ref<CyAtomicOutputStream18> stream = New<CyAtomicOutputStream18>(LocalURL);
        stream->Write(bytes.constData(), bytes.size());
        stream->Finish();
    } catch (const std::exception &) {
    }
    URLs = nullptr;
}

void CyProjects::Enter() {
    _Counter->Enter();
    if (_Depth++ > 0)
        return;
    try {
        ReadProjectURLs(_ActiveProjectURLs, ProjectsFile(QStringLiteral("Active.txt")));
        ReadProjectURLs(_RecentProjectURLs, ProjectsFile(QStringLiteral("Recent.txt")));
    } catch (...) {
        // No per-user folder: the caller gets the error and no bracket.
        _ActiveProjectURLs = nullptr;
        _RecentProjectURLs = nullptr;
        _Depth = 0;
        _Counter->Leave();
        throw;
    }
}

void CyProjects::Leave() {
    CheckInside();
    if (--_Depth > 0) {
        _Counter->Leave();
        return;
    }
    try {
        WriteProjectURLs(_ActiveProjectURLs, ProjectsFile(QStringLiteral("Active.txt")));
        WriteProjectURLs(_RecentProjectURLs, ProjectsFile(QStringLiteral("Recent.txt")));
    } catch (...) {
        _ActiveProjectURLs = nullptr;
        _RecentProjectURLs = nullptr;
        _Counter->Leave();
        throw;
    }
    _Counter->Leave();
}

void CyProjects::CheckInside() { yAssert(bool(_RecentProjectURLs), "Source/System/Projects_y", __LINE__); }

void CyProjects::AddRecentProjectURL(const Ref<IyURL> &URL) {
    CheckInside();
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
    return _ActiveProjectURLs->getCount() == 1 ? _ActiveProjectURLs->getItems(0) : nullptr;
}

void CyProjects::setActiveProjectURL(const Ref<IyURL> &ActiveProjectURL) {
    CheckInside();
    _ActiveProjectURLs->Clear(0);
    if (ActiveProjectURL)
        _ActiveProjectURLs->InsertAtEnd(ActiveProjectURL);
}

Ref<IyPath> CyProjects::getMostRecentProjectPath() {
    const Ref<IyURL> url = getMostRecentProjectURL();
    if (!url)
        return nullptr;
    try {
        return New<CyPath>(CyURLSyntax::ToPathSyntax(url->getToStr()));
    } catch (const std::exception &) {
        return nullptr;  // a project elsewhere than in a local file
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

Ref<IyProjects> Projects() {
    static Ref<IyProjects> projects = New<CyProjects>(ApplicationCounter());
    return projects;
}
