/*
 * Presents a local file's extended attributes as streams, using the Linux xattr calls. Each
 * operation derives the local path from the URL afresh, and no file descriptor stays open between
 * calls. Reading fetches the whole value into memory, while an output stream gathers its bytes and
 * sets them in one call at the end. The store builds on both: it fills two parallel lists from one
 * file and replays them into another through output streams. Failures travel as exceptions, whose
 * first code is compared with errno values to tell harmless cases from real ones.
 */
#include "IO/ADS_y.h"

#include "Collections/Exception_y.h"
#include "Collections/ResourceStrings_y.h"
#include "IO/MemoryStreams_y.h"
#include "IO/URLSyntax_y.h"
#include "Platform/Shell/LocalFile_y.h"

#include <cerrno>
#include <sys/xattr.h>

namespace {

const char *const cUserNamespace = "user.";

// The local path of a file URL; a URL that names no local file has no streams.
QByteArray FileNameOf(const Ref<IyURL> &URL) {
    const QString path = CyURLSyntax::ToPathSyntax(URL);
    // ENOENT makes such a URL look like a missing file: getCount answers 0 and the store's Read
    // stays empty.
    if (!path.startsWith(u'/'))
        RaiseLocalError(ENOENT);
    return LocalFileName(path);
}

// The attribute's value, never more than cADSMaxSize bytes. A value that
// grows between asking its size and reading it is asked again.
QByteArray ReadValue(const QByteArray &File, const QByteArray &Name) {
    for (int attempt = 0;; ++attempt) {
        const ssize_t size = ::getxattr(File.constData(), Name.constData(), nullptr, 0);
        if (size < 0)
            RaiseLocalError(errno);
        // Tested before the buffer is allocated, so an oversized value costs no memory.
        if (size > cADSMaxSize)
            RaiseLocalError(E2BIG);
        QByteArray value(qsizetype(size), Qt::Uninitialized);
        const ssize_t n = ::getxattr(File.constData(), Name.constData(), value.data(), size_t(size));
        // The value may have shrunk since it was measured; the cut drops the uninitialized tail.
        if (n >= 0) {
            value.truncate(n);
            return value;
        }
        // ERANGE means the value outgrew the buffer. Attempts count from 0, so the fourth ERANGE
        // in a row is raised.
        if (errno != ERANGE || attempt == 3)
            RaiseLocalError(errno);
    }
}

void WriteValue(const QByteArray &File, const QByteArray &Name, const QByteArray &Value) {
    // Flags of 0 let one call create a missing attribute or replace an existing one.
    if (::setxattr(File.constData(), Name.constData(), Value.constData(), size_t(Value.size()), 0) != 0)
        RaiseLocalError(errno);
}

bool IsUnsupported(const std::exception &E) {
    const int32_t code = GetExceptionFirstCode(E);
    return code == ENOTSUP || code == EOPNOTSUPP;
}

// Collects the value and sets it when finished.
class CyADSOutputStream : public CyObject, public virtual IyOutputStream, public virtual IyFinishable {
public:
    CyADSOutputStream(const QByteArray &File, const QByteArray &Name) : _File(File), _Name(Name) {
        // Setting an empty value at once makes a refusal, such as a file system without
        // attributes, surface at opening instead of after the data was gathered.
        WriteValue(_File, _Name, QByteArray());
    }
    ~CyADSOutputStream() override {
        _Release.Release([this] { Finish(); });
    }
    void Write(const void *P, Int64 Count) override {
        if (_Finished)
            RaiseStreamFinished();
        if (Count <= 0)
            return;
        // Exactly 65536 bytes in total still pass: with 65000 held, 536 more are taken and 537
        // raise, leaving the held bytes as they were.
        if (_Value.size() + Count > cADSMaxSize)
            throw QuintleException(QStringLiteral("CyADSOutputStream.Write"), QuintleException(int32_t(E2BIG)));
        _Value.append(static_cast<const char *>(P), qsizetype(Count));
    }
    void Finish() override {
        if (_Finished)
            return;
        // Set before the write, so a write that fails is not tried again when the stream is
        // released.
        _Finished = true;
        WriteValue(_File, _Name, _Value);
    }

private:
    const QByteArray _File, _Name;
    QByteArray _Value;
    bool _Finished = false;
    TyFinishAtRelease _Release;
};

} // namespace

// ---------------------------------------------------------------------------
// CyADS

CyADS::CyADS(const Ref<IyURL> &URL) : _URL(URL) {}

TyArrayOfString CyADS::GetAlternateDataStreamNames() {
    const QByteArray file = FileNameOf(_URL);
    QByteArray list;
    for (int attempt = 0;; ++attempt) {
        const ssize_t size = ::listxattr(file.constData(), nullptr, 0);
        if (size < 0)
            RaiseLocalError(errno);
        list.resize(qsizetype(size));
        const ssize_t n = ::listxattr(file.constData(), list.data(), size_t(size));
        if (n >= 0) {
            list.truncate(n);
            break;
        }
        if (errno != ERANGE || attempt == 3)
            RaiseLocalError(errno);
    }
    TyArrayOfString r;
    // The kernel ends each name with a zero byte, so the split leaves an empty last piece, which
    // the prefix test drops. "user.a\0security.b\0" yields only "user.a", prefix kept, ready to
    // pass back to the open methods.
    for (const QByteArray &name : list.split('\0'))
        if (name.startsWith(cUserNamespace))
            r.push_back(QString::fromUtf8(name));
    return r;
}

Ref<IyInputStream> CyADS::OpenInputStream(const QString &Name) {
    // The value is read here, so a missing attribute raises at opening and not at the first read.
    return New<CyMemoryInputStream>(ReadValue(FileNameOf(_URL), Name.toUtf8()));
}

Ref<IyOutputStream> CyADS::OpenOutputStream(const QString &Name) {
    return New<CyADSOutputStream>(FileNameOf(_URL), Name.toUtf8());
}

int32_t CyADS::getCount() {
    try {
        return int32_t(GetAlternateDataStreamNames().size());
    } catch (const std::exception &) {
        return 0;
    }
}

QString CyADS::getNames(int32_t Index) {
    // The names are listed anew at each call, so an index holds only for the attributes present
    // now.
    const TyArrayOfString names = GetAlternateDataStreamNames();
    if (Index < 0 || size_t(Index) >= names.size())
        throw QuintleException(RESOURCE_STRING("ADS_y", "List index out of bounds (%d)."), {TyVarRec(Index)});
    return names[size_t(Index)];
}

// ---------------------------------------------------------------------------
// CyADSStore

void CyADSStore::Read(const Ref<IyURL> &URL) {
    // Cleared first, so a failed listing leaves an empty store and not the previous file's
    // streams.
    _Names.clear();
    _Values.clear();
    const Ref<CyADS> ads = New<CyADS>(URL);
    TyArrayOfString names;
    try {
        names = ads->GetAlternateDataStreamNames();
    } catch (const std::exception &) {
        return; // no such file or no extended attributes: no streams
    }
    const QByteArray file = FileNameOf(URL);
    for (const QString &name : names) {
        QByteArray value;
        try {
            value = ReadValue(file, name.toUtf8());
        } catch (const QuintleException &E) {
            if (E.getFirstCode() == ENODATA)
                continue; // removed since it was listed
            throw;
        }
        // Both lists grow together, and only after a successful read, which keeps name and value
        // at the same index.
        _Names.push_back(name);
        _Values.push_back(value);
    }
}

void CyADSStore::Write(const Ref<IyURL> &URL) {
    const Ref<IyADS> ads = New<CyADS>(URL);
    // Attributes the target already has under other names are left alone.
    for (size_t i = 0; i < _Names.size(); ++i) {
        try {
            Ref<IyOutputStream> out = ads->OpenOutputStream(_Names[i]);
            out->Write(_Values[i].constData(), _Values[i].size());
            // The value is set when the stream ends; ending it inside the try lets a failure reach
            // the handler below.
            ReleaseStream(out);
        } catch (const std::exception &E) {
            if (IsUnsupported(E))
                return; // the target's file system keeps no such data
            throw;
        }
    }
}

QString CyADSStore::getNames(int32_t Index) {
    if (Index < 0 || size_t(Index) >= _Names.size())
        throw QuintleException(RESOURCE_STRING("ADS_y", "List index out of bounds (%d)."), {TyVarRec(Index)});
    return _Names[size_t(Index)];
}

QByteArray CyADSStore::getValues(int32_t Index) {
    if (Index < 0 || size_t(Index) >= _Values.size())
        throw QuintleException(RESOURCE_STRING("ADS_y", "List index out of bounds (%d)."), {TyVarRec(Index)});
    return _Values[size_t(Index)];
}
