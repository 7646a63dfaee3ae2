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

struct TyPiece {
    qsizetype From, Count;
    Ref<IyBufferedInputStream> Value;
};

// The template in order: a literal piece (From, Count in code units) or a
// fresh stream over the value of a "{{NAME}}" reference to a known parameter.
std::vector<TyPiece> Pieces(IyFastObjectMap<IyBlob> &Parameters, const QString &Text) {
    std::vector<TyPiece> pieces;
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
        pieces.push_back({segment, open - segment, nullptr});
        int32_t where = 0;
        // Each use reads the value afresh.
        if (Parameters.Find(Text.mid(open + 2, close - open - 2), where))
            pieces.push_back({0, 0, Parameters.getValuesByIndex(where)->CreateBufferedInputStream()});
        segment = close + 2;
    }
    pieces.push_back({segment, Text.size() - segment, nullptr});
    return pieces;
}

} // namespace

CyParameters::CyParameters() : _Parameters(New<CyFastObjectMap<IyBlob>>()) {}

void CyParameters::Add(const QString &Name, const Ref<IyBlob> &Blob) { _Parameters->setValuesByID(Name, Blob); }

void CyParameters::Add(const QString &Name, const QString &Value) {
    Add(Name, Ref<IyBlob>(New<CyBlob>(Ref<IyInputStream>(New<CyStringBufferedInputStream>(Value)))));
}

Ref<IyBufferedInputStream> CyParameters::Translate(const QString &Text) {
    std::vector<Ref<IyBufferedInputStream>> streams;
    for (const TyPiece &piece : Pieces(*_Parameters, Text))
        streams.push_back(piece.Value
                              ? piece.Value
                              : Ref<IyBufferedInputStream>(New<CyTextPieceInputStream>(Text, piece.From, piece.Count)));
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
    // The pieces go straight into a block of the result's size: the text is
    // copied once and each value read once, with no chain in between.
    const auto *text = static_cast<const QChar *>(DataDecoded->getP());
    const std::vector<TyPiece> pieces = Pieces(*_Parameters,
                                               QString::fromRawData(text, qsizetype(DataDecoded->getCount() / 2)));
    Int64 count = 0;
    for (const TyPiece &piece : pieces)
        count += piece.Value ? piece.Value->getCount() : Int64(piece.Count) * 2;
    Ref<IyData> data = New<CyData>(count);
    auto *out = static_cast<char *>(data->getP());
    for (const TyPiece &piece : pieces) {
        if (piece.Value) {
            out += piece.Value->Read(out, piece.Value->getCount());
        } else if (piece.Count > 0) {
            std::memcpy(out, text + piece.From, size_t(piece.Count) * 2);
            out += piece.Count * 2;
        }
    }
    data->Trim(out - static_cast<char *>(data->getP()));
    return data;
}
