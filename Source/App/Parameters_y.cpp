#include "App/Parameters_y.h"

#include <cstring>

void CyParameters::Add(const QString &Name, const QString &Value) { _Parameters[Name] = Value; }

QString CyParameters::Translate(const QString &Text) const {
    QString out;
    out.reserve(Text.size());
    qsizetype segment = 0;
    for (;;) {
        const qsizetype open = Text.indexOf(QLatin1String("{{"), segment);
        if (open < 0)
            break;
        // The name runs to the next "}}" after the first "{"; braces inside
        // belong to it.
        const qsizetype close = Text.indexOf(QLatin1String("}}"), open + 1);
        if (close < 0)
            break;  // unterminated: the rest stays literal
        out += QStringView(Text).mid(segment, open - segment);
        const auto found = _Parameters.find(Text.mid(open + 2, close - open - 2));
        if (found != _Parameters.end())
            out += found->second;
        segment = close + 2;
    }
    out += QStringView(Text).mid(segment);
    return out;
}

Ref<IyData> CyParameters::Translate(const Ref<IyData> &DataDecoded) {
    const QString text(reinterpret_cast<const QChar *>(DataDecoded->getP()), qsizetype(DataDecoded->getCount() / 2));
    const QString translated = Translate(text);
    Ref<IyData> data = New<CyData>(Int64(translated.size()) * 2);
    if (!translated.isEmpty())
        std::memcpy(data->getP(), translated.constData(), size_t(translated.size()) * 2);
    data->Trim(Int64(translated.size()) * 2);
    return data;
}
