/*
 * Decodes a catalogue file into a list of entries, encodes such a list back, and keeps two copies
 * of it for an open catalogue. Lookups read the copy as loaded, while updates change only the
 * second one and mark it dirty. Finish writes that second copy as a whole, and just once, so
 * updates must be queued before it. Without updates the file is not rewritten.
 */
#include "Localization/ResourcesHandles_y.h"

#include "Collections/Exception_y.h"
#include "Collections/ResourceStrings_y.h"
#include "IO/AtomicOutputStream18_y.h"
#include "IO/FileSystem_y.h"
#include "IO/MemoryStreams_y.h"
#include "IO/Path_y.h"
#include "IO/StreamPump_y.h"
#include "Localization/ResourceBytes_y.h"

namespace {

const ResourceString SNotValid("ResourcesHandles_y", "The file \"%s\" is not a valid translation catalogue.");
const ResourceString SCannotWrite("ResourcesHandles_y", "Cannot write the file \"%s\".");

// Four bytes without a terminating zero, so the length 4 must be passed wherever a QByteArray is
// made from it.
constexpr char cMagic[4] = {'T', 'W', 'R', 'M'};
constexpr quint32 cVersion = 1;

// Adds identifiers to the field reader and turns an overrun or an unknown kind byte into the error
// that names the file.
class TyReader : public TyResourceBytesReader {
public:
    TyReader(const QByteArray &Bytes, const QString &Path) : TyResourceBytesReader(Bytes), _Path(Path) {}
    Ref<IyResourceID> ID() {
        switch (UInt8()) {
        case 0:
            return New<CyResourceID>(Cardinal(UInt32()));
        case 1:
            return New<CyResourceID>(String32());
        default:
            Fail();
        }
    }
    [[noreturn]] void Fail() override { throw QuintleException(SNotValid.get(), {_Path}); }

private:
    QString _Path;
};

// Mirrors TyReader::ID: the number 6 becomes 00 06 00 00 00, and the name "AB" becomes 01, the
// length 02 00 00 00, then 41 00 42 00.
void AppendID(QByteArray &B, const Ref<IyResourceID> &ID) {
    if (ID->getIsNumber()) {
        B.append(char(0));
        AppendUInt32(B, ID->getNumber());
        return;
    }
    B.append(char(1));
    AppendString32(B, ID->getName());
}

} // namespace

TyResourceEntries ReadResourceModule(const QString &Path) {
    QByteArray bytes;
    {
        Ref<CyAnsiStringOutputStream> output = New<CyAnsiStringOutputStream>(bytes);
        New<CyStreamPump>()->Pump(FileSystems()->OpenInputStream(New<CyLocalURL>(New<CyPath>(Path))->getAsURL()),
                                  output);
        output->Finish();
    }
    // The reader keeps a reference to bytes, not a copy, so bytes must outlive it.
    TyReader reader(bytes, Path);
    if (QByteArray(reader.Take(4), 4) != QByteArray(cMagic, 4) || reader.UInt32() != cVersion)
        reader.Fail();
    const quint32 count = reader.UInt32();
    TyResourceEntries entries;
    // The count needs no check of its own: an entry takes at least 16 bytes (5 + 5 for the IDs, 2
    // for the language, 4 for the size), so too large a count runs past the end and fails.
    for (quint32 i = 0; i < count; ++i) {
        TyResourceEntry e;
        e.Type = reader.ID();
        e.ID = reader.ID();
        e.Language = reader.UInt16();
        const quint32 size = reader.UInt32();
        e.Data = QByteArray(reader.Take(qsizetype(size)), qsizetype(size));
        entries.push_back(std::move(e));
    }
    // Bytes left after the last entry also make the file invalid.
    if (!reader.AtEnd())
        reader.Fail();
    return entries;
}

QByteArray EncodeResourceModule(const TyResourceEntries &Entries) {
    QByteArray b(cMagic, 4);
    AppendUInt32(b, cVersion);
    AppendUInt32(b, quint32(Entries.size()));
    for (const TyResourceEntry &e : Entries) {
        AppendID(b, e.Type);
        AppendID(b, e.ID);
        AppendUInt16(b, e.Language);
        AppendUInt32(b, quint32(e.Data.size()));
        b.append(e.Data);
    }
    return b;
}

void WriteResourceModule(const QString &Path, const TyResourceEntries &Entries) {
    const QByteArray bytes = EncodeResourceModule(Entries);
    try {
        Ref<CyAtomicOutputStream18> output = New<CyAtomicOutputStream18>(Path);
        output->Write(bytes.constData(), bytes.size());
        output->Finish();
    } catch (const std::exception &e) {
        throw QuintleException(SCannotWrite.get(), {Path}, e);
    }
}

// ---------------------------------------------------------------------------

CyResourcesHandles::CyResourcesHandles(const QString &Path) : _Path(Path), _Loaded(ReadResourceModule(Path)) {
    _Updated = _Loaded;
}

CyResourcesHandles::~CyResourcesHandles() {
    // After a failed Finish, _Finished is already true, so the write is not tried again here.
    if (!_Finished && _Dirty) {
        try {
            WriteResourceModule(_Path, _Updated);
        } catch (const std::exception &) {
            // A destructor cannot report; Finish is the call that reports a failed write.
        }
    }
}

bool CyResourcesHandles::FindResource(const Ref<IyResourceID> &Type, const Ref<IyResourceID> &ID, QByteArray &Data) {
    // The language is not compared; the first match in file order wins.
    for (const TyResourceEntry &e : _Loaded)
        if (e.Type->IsSameAs(Type) && e.ID->IsSameAs(ID)) {
            Data = e.Data;
            return true;
        }
    return false;
}

void CyResourcesHandles::UpdateResource(const Ref<IyResourceID> &Type, const Ref<IyResourceID> &ID,
                                        const QByteArray &Data) {
    _Dirty = true;
    for (TyResourceEntry &e : _Updated)
        if (e.Type->IsSameAs(Type) && e.ID->IsSameAs(ID) && e.Language == 0) {
            e.Data = Data;
            return;
        }
    _Updated.push_back({Type, ID, 0, Data});
}

void CyResourcesHandles::Finish() {
    if (_Finished)
        return;
    _Finished = true;
    if (_Dirty)
        WriteResourceModule(_Path, _Updated);
}
