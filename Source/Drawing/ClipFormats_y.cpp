/*
 * Keeps the clipboard formats in preference order and passes each conversion to one of them.
 * Reading tries the formats whose MIME type the data offers until one does not throw; rendering
 * picks by the requested MIME type. The enumerator walks the same table by index and tests each
 * type with a trial rendering. An exception from a format means "try the next one", so a caller
 * sees an error only after the candidates have run out.
 */
#include "Drawing/ClipFormats_y.h"

#include "Collections/Exception_y.h"
#include "Collections/ResourceStrings_y.h"
#include "Drawing/ClipFormatKinds_y.h"

#include <QMimeData>

namespace {

const ResourceString SUnsupportedClipFormat("ClipFormats_y", "Unsupported ClipFormat: \"%s\".");
const ResourceString SUnsupportedDataObject("ClipFormats_y", "Unsupported DataObject.");
const ResourceString SUnsupportedFormatEtc("ClipFormats_y", "Unsupported FormatEtc: \"%s.");

// Compared with getName, not with the MIME type, and case-sensitively. A format class added to
// ClipFormats() needs its name here, or building the table throws.
const char *const AcceptedNames[] = {"Quintle - Text", "Quintle - TextW", "Quintle - URLs", "CF_HDROP", "CF_SOURCESAFE",
                                     "FileGroupDescriptor", "FileGroupDescriptorW", "HTML Format", "Shell IDList Array",
                                     "UniformResourceLocator", "UniformResourceLocatorW",
                                     // Where files and URLs arrive on Linux.
                                     "text/uri-list"};

bool IsAcceptedName(const QString &Name) {
    for (const char *n : AcceptedNames)
        if (Name == QLatin1String(n))
            return true;
    return false;
}

} // namespace

// The base versions throw, so a format overrides just the directions it supports.
// CyHTMLFormatClipFormat has no rendering, so a request for text/html ends here and the table
// moves on.
void CyClipFormat::GetDropSourceClipData(const QString &, const Ref<IyClipData> &, QMimeData &) {
    throw QuintleException();
}

void CyClipFormat::GetDropTargetClipData(const QMimeData &, const QByteArray &, Ref<IyClipData> &) {
    throw QuintleException();
}

Int64 CyClipFormat::CompareToObject(const Ref<IyObject> &O) {
    const Ref<IyClipFormat> other = O.as<IyClipFormat>();
    if (!other)
        return CyObject::CompareToObject(O);
    const TyClipFormatSupport a = getSupport(), b = other->getSupport();
    // For each kind in turn, the side that alone has it sorts first; equal kinds fall through to
    // the later tests. supText and supNone are not in the list and so tie with each other. The
    // four formats of ClipFormats() come out as "Quintle - URLs", "text/uri-list", "HTML Format",
    // "Quintle - TextW".
    for (TyClipFormatSupport s : {TyClipFormatSupport::supMultiURL, TyClipFormatSupport::supSingleURL,
                                  TyClipFormatSupport::supMultiPath, TyClipFormatSupport::supSinglePath}) {
        if (a == s && b != s)
            return -1;
        if (b == s && a != s)
            return 1;
    }
    const bool ua = getUnicode(), ub = other->getUnicode();
    if (ua && !ub)
        return -1;
    if (ub && !ua)
        return 1;
    // Ties are broken by name, so that the order (and what a drop that
    // offers both HTML and plain text reads) does not depend on where the
    // objects lie in memory.
    const int byName = getName().compare(other->getName());
    if (byName != 0)
        return byName < 0 ? -1 : 1;
    return CyObject::CompareToObject(O);
}

CyClipFormats::CyClipFormats() : _ClipFormats(New<CyFastObjectDictionary<IyClipFormat>>()) {}

void CyClipFormats::Add(const Ref<IyClipFormat> &ClipFormat) {
    const QString name = ClipFormat->getName();
    if (!IsAcceptedName(name))
        throw QuintleException(yString::Format(SUnsupportedClipFormat, {name}));
    _ClipFormats->Insert(ClipFormat);
}

void CyClipFormats::GetDropSourceClipData(const QString &FormatEtc, const Ref<IyClipData> &ClipData,
                                          QMimeData &StgMedium) {
    const int32_t n = _ClipFormats->getCount();
    for (int32_t i = 0; i < n; ++i) {
        try {
            const Ref<IyClipFormat> format = _ClipFormats->getItems(i);
            if (format->getFormatEtc() != FormatEtc)
                continue;
            format->GetDropSourceClipData(FormatEtc, ClipData, StgMedium);
            return;
        } catch (const std::exception &) {
            // This format cannot render the clip data; another may.
        }
    }
    throw QuintleException(yString::Format(SUnsupportedFormatEtc, {ClipboardFormatToStr(FormatEtc)}));
}

void CyClipFormats::GetDropTargetClipData(const QMimeData &DataObject, Ref<IyClipData> &ClipData) {
    // Assigned before the first attempt, so the object the caller held before is not altered. All
    // attempts share the new one, and when all fail it may still hold what the last of them had
    // added.
    ClipData = New<CyClipData>();
    const int32_t n = _ClipFormats->getCount();
    for (int32_t i = 0; i < n; ++i) {
        const Ref<IyClipFormat> format = _ClipFormats->getItems(i);
        const QString mime = format->getFormatEtc();
        if (!DataObject.hasFormat(mime))
            continue;
        try {
            format->GetDropTargetClipData(DataObject, DataObject.data(mime), ClipData);
            return;
        } catch (const std::exception &) {
            // Unreadable in this format; the next one clears and tries again.
        }
    }
    throw QuintleException(SUnsupportedDataObject.get());
}

Ref<IyEnumFormatEtc> CyClipFormats::OpenEnumFormatEtc(const Ref<IyClipData> &ClipData) {
    return New<CyEnumFormatEtc>(Ref<IyClipFormats>(this), ClipData);
}

int32_t CyClipFormats::getCount() { return _ClipFormats->getCount(); }

Ref<IyClipFormat> CyClipFormats::getClipFormat(int32_t Index) { return _ClipFormats->getItems(Index); }

QString CyClipFormats::getToStr() {
    QString s;
    const int32_t n = _ClipFormats->getCount();
    for (int32_t i = 0; i < n; ++i) {
        const Ref<IyClipFormat> format = _ClipFormats->getItems(i);
        s += format->getName();
        switch (format->getSupport()) {
        case TyClipFormatSupport::supMultiURL:
            s += QLatin1String(" - MultiURL");
            break;
        case TyClipFormatSupport::supSingleURL:
            s += QLatin1String(" - SingleURL");
            break;
        case TyClipFormatSupport::supMultiPath:
            s += QLatin1String(" - MultiPath");
            break;
        case TyClipFormatSupport::supSinglePath:
            s += QLatin1String(" - SinglePath");
            break;
        case TyClipFormatSupport::supText:
            s += QLatin1String(" - Text");
            break;
        case TyClipFormatSupport::supNone:
            s += QLatin1String(" - None");
            break;
        // A support kind added to the enum needs its own case above, or listing a format of that
        // kind throws.
        default:
            throw CyShouldNeverHappenException();
        }
        s += format->getUnicode() ? QLatin1String(" - Unicode") : QLatin1String(" - ANSI");
        s += QLatin1String("\r\n");
    }
    return s;
}

CyEnumFormatEtc::CyEnumFormatEtc(const Ref<IyClipFormats> &ClipFormats, const Ref<IyClipData> &ClipData)
    : _ClipFormats(ClipFormats), _ClipData(ClipData) {}

int32_t CyEnumFormatEtc::Next(int32_t, QString &Element, int32_t *Fetched) {
    // _Index names the element handed out last, so it moves before the read. With four formats,
    // calls one to four give indexes 0 to 3; the fifth sets 4 and returns CLIP_S_FALSE without
    // touching Element. The clamp keeps further calls at that end.
    ++_Index;
    if (_Index >= _ClipFormats->getCount()) {
        _Index = _ClipFormats->getCount();
        if (Fetched)
            *Fetched = 0;
        return CLIP_S_FALSE;
    }
    Element = _ClipFormats->getClipFormat(_Index)->getFormatEtc();
    // Renders the clip data in full into a scratch object just to learn whether it works. The
    // table chooses by MIME type, so any format with this type will do. On failure the call still
    // returns CLIP_S_OK with Fetched 1; a caller has to skip the empty element, not take it for
    // the end.
    try {
        QMimeData scratch;
        _ClipFormats->GetDropSourceClipData(Element, _ClipData, scratch);
    } catch (const std::exception &) {
        // Listed, but not renderable for this clip data.
        Element.clear();
    }
    if (Fetched)
        *Fetched = 1;
    return CLIP_S_OK;
}

int32_t CyEnumFormatEtc::Skip(int32_t) { return CLIP_E_NOTIMPL; }

int32_t CyEnumFormatEtc::Reset() {
    // Back to -1, not 0, since Next increments first and would otherwise pass over the first
    // format.
    _Index = -1;
    return CLIP_S_OK;
}

int32_t CyEnumFormatEtc::Clone(Ref<IyEnumFormatEtc> &Enum) {
    Enum = nullptr;
    return CLIP_E_NOTIMPL;
}

Ref<IyClipFormats> ClipFormats() {
    // Built once, even when several threads call first, and then shared by all callers. If an Add
    // throws, the static stays uninitialized and the next call builds again. The order of the Add
    // calls does not set the preference; CompareToObject does.
    static const Ref<IyClipFormats> Table = [] {
        Ref<IyClipFormats> table = New<CyClipFormats>();
        table->Add(New<CyHTMLFormatClipFormat>());
        table->Add(New<CyTextWClipFormat>());
        table->Add(New<CyURIListClipFormat>());
        table->Add(New<CyURLsClipFormat>());
        return table;
    }();
    return Table;
}

// Looks names up in the process-wide table, even when the message comes from another
// CyClipFormats. "text/html" gives "[text/html - HTML Format]"; a type without a format, such as
// "image/png", gives "[image/png]". If several formats share a type, the last one names it.
QString ClipboardFormatToStr(const QString &Format) {
    QString name;
    const Ref<IyClipFormats> table = ClipFormats();
    for (int32_t i = 0; i < table->getCount(); ++i)
        if (table->getClipFormat(i)->getFormatEtc() == Format)
            name = table->getClipFormat(i)->getName();
    return name.isEmpty() ? QStringLiteral("[%1]").arg(Format) : QStringLiteral("[%1 - %2]").arg(Format, name);
}
