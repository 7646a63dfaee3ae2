#include "Localization/Resources_y.h"

#include "Collections/Exception_y.h"
#include "Localization/ResourceBytes_y.h"
#include "Localization/ResourceStreams_y.h"

namespace {

const ResourceString SDamaged("Resources_y", "A resource of the translation catalogue is damaged.");
const ResourceString STooLong("Resources_y", "The text is too long for a string table: \"%s...\".");

constexpr char cFormSignature[4] = {'T', 'W', 'F', '0'};
constexpr qsizetype cMaxStringTableText = 65535;

[[noreturn]] void Damaged() { throw QuintleException(SDamaged.get()); }

class TyDataReader : public TyResourceBytesReader {
public:
    using TyResourceBytesReader::TyResourceBytesReader;
    [[noreturn]] void Fail() override { Damaged(); }
};

Ref<IyResourceID> TypeString() { return New<CyResourceID>(cResourceTypeString); }
Ref<IyResourceID> TypeData() { return New<CyResourceID>(cResourceTypeData); }

} // namespace

// ---------------------------------------------------------------------------
// Data formats

QStringList DecodeStringBlock(const QByteArray &Data) {
    TyDataReader r(Data);
    QStringList values;
    for (int i = 0; i < cResourceBlockSize; ++i)
        values << r.Units(r.UInt16());
    if (!r.AtEnd())
        Damaged();
    return values;
}

QByteArray EncodeStringBlock(const QStringList &Values) {
    QByteArray b;
    for (int i = 0; i < cResourceBlockSize; ++i) {
        const QString s = i < Values.size() ? Values[i] : QString();
        if (s.size() > cMaxStringTableText)
            throw QuintleException(STooLong.get(), {s.left(40)});
        AppendUInt16(b, quint16(s.size()));
        AppendUnits(b, s);
    }
    return b;
}

std::vector<TyResourceStringEntry> DecodeStringNames(const QByteArray &Data) {
    TyDataReader r(Data);
    const quint32 count = r.UInt32();
    std::vector<TyResourceStringEntry> names;
    for (quint32 i = 0; i < count; ++i) {
        TyResourceStringEntry e;
        e.Context = r.String32();
        e.BuiltIn = r.String32();
        names.push_back(std::move(e));
    }
    if (!r.AtEnd())
        Damaged();
    return names;
}

QByteArray EncodeStringNames(const std::vector<TyResourceStringEntry> &Names) {
    QByteArray b;
    AppendUInt32(b, quint32(Names.size()));
    for (const TyResourceStringEntry &e : Names) {
        AppendString32(b, e.Context);
        AppendString32(b, e.BuiltIn);
    }
    return b;
}

bool IsFormTextsData(const QByteArray &Data) { return Data.startsWith(QByteArray(cFormSignature, 4)); }

TyFormTexts DecodeFormTexts(const QByteArray &Data) {
    if (!IsFormTextsData(Data))
        Damaged();
    TyDataReader r(Data);
    r.Take(4);
    const quint32 count = r.UInt32();
    TyFormTexts texts;
    for (quint32 i = 0; i < count; ++i) {
        TyFormText t;
        t.ObjectName = r.String32();
        t.ClassNames = r.String32();
        t.PropertyName = r.String32();
        t.Value = r.String32();
        texts.push_back(std::move(t));
    }
    if (!r.AtEnd())
        Damaged();
    return texts;
}

QByteArray EncodeFormTexts(const TyFormTexts &FormTexts) {
    QByteArray b(cFormSignature, 4);
    AppendUInt32(b, quint32(FormTexts.size()));
    for (const TyFormText &t : FormTexts) {
        AppendString32(b, t.ObjectName);
        AppendString32(b, t.ClassNames);
        AppendString32(b, t.PropertyName);
        AppendString32(b, t.Value);
    }
    return b;
}

// ---------------------------------------------------------------------------
// CyResourceBlock

CyResourceBlock::CyResourceBlock(const Ref<IyResourcesHandles> &ResourcesHandles, const Ref<IyResourceID> &ID)
    : _ResourcesHandles(ResourcesHandles), _ID(ID),
      _Values(DecodeStringBlock(ReadResourceData(ResourcesHandles, ID, TypeString()))) {}

CyResourceBlock::~CyResourceBlock() {
    _Release.Release([this] { Finish(); });
}

QString CyResourceBlock::getValues(int32_t Index) { return _Values.at(Index); }

void CyResourceBlock::setValues(int32_t Index, const QString &Value) { _Values[Index] = Value; }

void CyResourceBlock::Finish() {
    if (_Finished)
        return;
    _Finished = true;
    _ResourcesHandles->UpdateResource(TypeString(), _ID, EncodeStringBlock(_Values));
}

// ---------------------------------------------------------------------------
// CyResource

CyResource::CyResource(const Ref<IyResourcesHandles> &ResourcesHandles, const Ref<IyResourceID> &ID,
                       const Ref<IyResourceID> &ResType)
    : _ResourcesHandles(ResourcesHandles), _ID(ID), _ResType(ResType) {}

Ref<IyInputStream> CyResource::OpenInputStream() {
    return New<CyResourceInputStream>(_ResourcesHandles, _ID, _ResType);
}

Ref<IyOutputStream> CyResource::OpenOutputStream() {
    return New<CyResourceOutputStream>(_ResourcesHandles, _ID, _ResType);
}

QByteArray CyResource::ReadAll() { return ReadResourceData(_ResourcesHandles, _ID, _ResType); }

TyResourceType CyResource::getType_() {
    if (!_ResType->getIsNumber())
        return TyResourceType::rtUnknown;
    switch (_ResType->getNumber()) {
    case cResourceTypeString:
        return TyResourceType::rtString;
    case cResourceTypeData:
        return IsFormTextsData(ReadAll()) ? TyResourceType::rtData : TyResourceType::rtUnknown;
    default:
        return TyResourceType::rtUnknown;
    }
}

Ref<IyResourceBlock> CyResource::getAsResourceBlock() { return New<CyResourceBlock>(_ResourcesHandles, _ID); }

TyFormTexts CyResource::getAsFormTexts() { return DecodeFormTexts(ReadAll()); }

void CyResource::setAsFormTexts(const TyFormTexts &FormTexts) {
    _ResourcesHandles->UpdateResource(TypeData(), _ID, EncodeFormTexts(FormTexts));
}

// ---------------------------------------------------------------------------
// CyResources

CyResources::CyResources(const QString &Path) : _ResourcesHandles(New<CyResourcesHandles>(Path)) {
    for (const TyResourceEntry &e : _ResourcesHandles->getResources())
        _Rows.emplace_back(e.ID, e.Type);
}

Ref<IyResource> CyResources::getResources(int32_t Index) {
    const auto &row = _Rows.at(size_t(Index));
    return New<CyResource>(_ResourcesHandles, row.first, row.second);
}

// ---------------------------------------------------------------------------
// CyResourcesTranslator

void CyResourcesTranslator::Translate(const QString &Path, const Ref<IyDFMTranslatorListener> &DFMTranslatorListener) {
    Ref<IyResources> resources = New<CyResources>(Path);
    const int32_t count = resources->getCount();
    for (int32_t i = 0; i < count; ++i) {
        Ref<IyResource> resource = resources->getResources(i);
        switch (resource->getType_()) {
        case TyResourceType::rtData: {
            Ref<IyDFMTranslator> translator = New<CyDFMTranslator>(resource->getAsFormTexts(), DFMTranslatorListener);
            translator->Scan();
            resource->setAsFormTexts(translator->getFormTexts());
            break;
        }
        case TyResourceType::rtString: {
            Ref<IyResourceBlock> block = resource->getAsResourceBlock();
            for (int32_t j = 0; j < cResourceBlockSize; ++j) {
                const QString value = block->getValues(j);
                if (value.isEmpty() || value == u"-")
                    continue;
                QString newValue;
                if (DFMTranslatorListener->TranslateResource(WithoutAccessKey(value), newValue))
                    block->setValues(j, WithAccessKeyOf(value, newValue));
            }
            block->Finish();
            break;
        }
        case TyResourceType::rtUnknown:
            break;
        }
    }
    // The file changes here, all at once; a failed write must reach the caller.
    resources->Finish();
}

// ---------------------------------------------------------------------------
// The program's built-in catalogue

TyResourceEntries ProgramResources() {
    TyResourceEntries entries;
    const std::vector<TyResourceStringEntry> strings = RegisteredResourceStrings();
    for (size_t first = 0; first < strings.size(); first += cResourceBlockSize) {
        QStringList values;
        for (size_t i = first; i < first + cResourceBlockSize; ++i)
            values << (i < strings.size() ? strings[i].BuiltIn : QString());
        entries.push_back(
            {TypeString(), New<CyResourceID>(Cardinal(first / cResourceBlockSize + 1)), 0, EncodeStringBlock(values)});
    }
    entries.push_back({New<CyResourceID>(QString::fromLatin1(cResourceTypeStringNames)), New<CyResourceID>(1u), 0,
                       EncodeStringNames(strings)});
    for (const auto &form : RegisteredForms())
        entries.push_back({TypeData(), New<CyResourceID>(form.first), 0, EncodeFormTexts(form.second)});
    return entries;
}

void WriteProgramResources(const QString &Path) { WriteResourceModule(Path, ProgramResources()); }
