#include "Windows/Editor/EditorRewindableInputStream_y.h"

#include "Collections/ResourceStrings_y.h"
#include "IO/Encoder_y.h"
#include "Windows/Services/XYZ30_y.h"
#include "Syntax/LineColoring_y.h"

#include <algorithm>
#include <cstring>

static const ResourceString SEditorStreamStopped("EditorRewindableInputStream_y",
                                                 "The text changed while it was being read.");

EEditorStreamStopped::EEditorStreamStopped() : QuintleException(SEditorStreamStopped.get()) {}

QByteArray EncodeEditorLines(const Ref<IxMarkupDocument> &MarkupDocument, const Ref<IyFiletype> &Filetype,
                             Int64 FirstLine, Int64 LastLine, bool WithBOM) {
    const Ref<IxTextListRD> lines = MarkupDocument->getTextList();
    const Int64 last = lines->getCount();
    const QString nl = MarkupDocument->getNL();
    QString text;
    for (Int64 l = FirstLine; l <= LastLine && l <= last; ++l) {
        const TxItem *item = lines->getItems(l);
        text.append(QStringView(LineText(item), item->TextUTF16.Count));
        if (l < last) text.append(nl);
    }
    QByteArray bytes;
    if (WithBOM && Filetype && Filetype->getBOM()) bytes = Filetype->getBOMBytes();
    const Ref<IyEncoding> encoding = Filetype ? Filetype->getEncoding() : nullptr;
    if (encoding)
        bytes.append(encoding->CreateEncoder()->Encode(text));
    else
        bytes.append(text.toUtf8());
    return bytes;
}

// ---------------------------------------------------------------------------

CyEditorRewindableInputStream__MAIN_THREAD__::CyEditorRewindableInputStream__MAIN_THREAD__(
    const Ref<IxMarkupDocument> &MarkupDocument, const Ref<IyFiletype> &Filetype)
    : _Bytes(EncodeEditorLines(MarkupDocument, Filetype, 1, MarkupDocument->getTextList()->getCount(), true)) {}

Int64 CyEditorRewindableInputStream__MAIN_THREAD__::Read(void *P, Int64 Count) {
    const Int64 n = std::clamp<Int64>(Count, 0, _Bytes.size() - _Where);
    if (n > 0) std::memcpy(P, _Bytes.constData() + _Where, size_t(n));
    _Where += n;
    return n;
}

// ---------------------------------------------------------------------------

CyEditorRewindableInputStream__THREAD_SAFE__::CyEditorRewindableInputStream__THREAD_SAFE__(
    const Ref<IxMarkupDocument> &MarkupDocument, const Ref<IyLock> &Lock, const Ref<IyFiletype> &Filetype)
    : _MarkupDocument(MarkupDocument), _Lock(Lock), _Filetype(Filetype),
      _UniqueCurrentID(MarkupDocument->getUniqueCurrentID()) {}

void CyEditorRewindableInputStream__THREAD_SAFE__::Rewind() {
    _NextLine = 1;
    _Block.clear();
    _BlockWhere = 0;
    _BOMDone = false;
}

bool CyEditorRewindableInputStream__THREAD_SAFE__::NextBlock() {
    _Lock->EnterReadLock();
    struct Leave {
        IyLock *Lock;
        ~Leave() { Lock->LeaveReadLock(); }
    } leave{_Lock.get()};
    // A reader must finish on the version it started with.
    if (_MarkupDocument->getUniqueCurrentID() != _UniqueCurrentID) throw EEditorStreamStopped();
    const Int64 count = _MarkupDocument->getTextList()->getCount();
    if (_NextLine > count) {
        if (_BOMDone) return false;
    }
    const Int64 last = std::min(count, _NextLine + BlockLineCount - 1);
    _Block = EncodeEditorLines(_MarkupDocument, _Filetype, _NextLine, last, !_BOMDone);
    _BOMDone = true;
    _BlockWhere = 0;
    _NextLine = last + 1;
    return true;
}

Int64 CyEditorRewindableInputStream__THREAD_SAFE__::Read(void *P, Int64 Count) {
    CyXYZ30::Check();
    auto *out = static_cast<char *>(P);
    Int64 done = 0;
    while (done < Count) {
        if (_BlockWhere >= _Block.size()) {
            if (!NextBlock()) break;
            continue;
        }
        const Int64 n = std::min<Int64>(Count - done, _Block.size() - _BlockWhere);
        std::memcpy(out + done, _Block.constData() + _BlockWhere, size_t(n));
        _BlockWhere += n;
        done += n;
    }
    return done;
}
