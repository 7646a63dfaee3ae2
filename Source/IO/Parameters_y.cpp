#include "IO/Parameters_y.h"

#include "IO/BufferedInputStreams_y.h"
#include "IO/MemoryStreams_y.h"
#include "IO/StreamPump_y.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// The UTF-16 code units of a piece of a text, read in place: the stream
// shares the text rather than copying the piece.
class CyTextPieceInputStream : public CyObject, public virtual IyBufferedInputStream {
public:
    CyTextPieceInputStream(const QString &Text, qsizetype From, qsizetype Count)
        : _Text(Text), _P(reinterpret_cast<const char *>(_Text.constData() + From)), _Count(Int64(Count) * 2) {}

    Int64 Read(void *P, Int64 Count) override {
        const Int64 n = std::clamp<Int64>(Count, 0, _Count - _Where);
        if (n > 0)
            std::memcpy(P, _P + _Where, size_t(n));
        _Where += n;
        return n;
    }
    Int64 Seek(Int64 Where) override {
        _Where = std::clamp<Int64>(Where, 0, _Count);
        return _Where;
    }
    Int64 getCount() override { return _Count; }
    Int64 getCountToGo() override { return _Count - _Where; }
    Int64 getWhere() override { return _Where; }

private:
    const QString _Text;
    const char *const _P;
    const Int64 _Count;
    Int64 _Where = 0;
};

} // namespace

CyParameters::CyParameters() : _Parameters(New<CyFastObjectMap<IyBlob>>()) {}

void CyParameters::Add(const QString &Name, const Ref<IyBlob> &Blob) { _Parameters->setValuesByID(Name, Blob); }

void CyParameters::Add(const QString &Name, const QString &Value) {
    Add(Name, Ref<IyBlob>(New<CyBlob>(Ref<IyInputStream>(New<CyStringBufferedInputStream>(Value)))));
}

Ref<IyBufferedInputStream> CyParameters::Translate(const QString &Text) {
    std::vector<Ref<IyBufferedInputStream>> streams;
    qsizetype segment = 0;
    for (;;) {
        const qsizetype open = Text.indexOf(QLatin1String("{{"), segment);
        if (open < 0)
            break;
        // The name runs to the next "}}" after the first "{"; braces inside
        // belong to it.
        const qsizetype close = Text.indexOf(QLatin1String("}}"), open + 1);
        if (close < 0)
            break; // unterminated: the rest stays literal
        streams.push_back(New<CyTextPieceInputStream>(Text, segment, open - segment));
        int32_t where = 0;
        // Each use reads the value afresh.
        if (_Parameters->Find(Text.mid(open + 2, close - open - 2), where))
            streams.push_back(_Parameters->getValuesByIndex(where)->CreateBufferedInputStream());
        segment = close + 2;
    }
    streams.push_back(New<CyTextPieceInputStream>(Text, segment, Text.size() - segment));
    return New<CyBufferedInputStreams>(streams);
}

Ref<IyBufferedInputStream> CyParameters::Translate(const Ref<IyInputStream> &InputStream) {
    QString text;
    Ref<IyOutputStream> out = New<CyStringOutputStream>(text);
    New<CyStreamPump>()->Pump(InputStream, out);
    ReleaseStream(out);
    return Translate(text);
}

Ref<IyData> CyParameters::Translate(const Ref<IyData> &DataDecoded) {
    // The template is read in place and the chain is read straight into a
    // block of its size: the text is copied once, each value read once. The
    // chain, and with it every share of the borrowed text, ends here.
    const QString text = QString::fromRawData(static_cast<const QChar *>(DataDecoded->getP()),
                                              qsizetype(DataDecoded->getCount() / 2));
    const Ref<IyBufferedInputStream> chain = Translate(text);
    const Int64 count = chain->getCount();
    Ref<IyData> data = New<CyData>(count);
    data->Trim(chain->Read(data->getP(), count));
    return data;
}
