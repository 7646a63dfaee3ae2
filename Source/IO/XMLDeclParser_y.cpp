#include "IO/XMLDeclParser_y.h"

#include "IO/ASCIIInputStream_y.h"
#include "IO/BOMDetector_y.h"
#include "IO/DeclParserAS_y.h"
#include "IO/MemoryInputStream2_y.h"

#include <cstring>

namespace {

constexpr Int64 DeclarationLimit = 1024;

QByteArray ReadUntilGreaterThan(IyInputStream *View) {
    char text[DeclarationLimit];
    qsizetype size = 0;
    while (size < DeclarationLimit && View->Read(text + size, 1) == 1)
        if (text[size++] == '>')
            break;
    return QByteArray(text, size);
}

// Both stream kinds alike: a size-limited snapshot read through the ASCII
// view, then the source rewound past its byte-order mark. The snapshot is
// on the stack: every file opened is looked at here.
template <class ASCIIView, class Source>
QByteArray ReadDeclarationTextOf(const Ref<Source> &Stream, Ref<IyEncoding> &BOMEncoding) {
    QByteArray text;
    {
        char bytes[DeclarationLimit];
        Int64 held = 0;
        for (Int64 n; held < DeclarationLimit && (n = Stream->Read(bytes + held, DeclarationLimit - held)) > 0;)
            held += n;
        const Ref<Source> snapshot = New<CyMemoryInputStream2>(bytes, held);
        const Ref<IyInputStream> view = New<ASCIIView>(snapshot);
        text = ReadUntilGreaterThan(view.get());
    }
    CyBOMDetector::RewindAndSkipBOM(Stream, BOMEncoding);
    return text;
}

} // namespace

QByteArray ReadDeclarationText(const Ref<IyBufferedInputStream> &BufferedInputStream, Ref<IyEncoding> &BOMEncoding) {
    return ReadDeclarationTextOf<CyASCIIInputStreamFromEncodedBufferedInputStream>(BufferedInputStream, BOMEncoding);
}

QByteArray ReadDeclarationText(const Ref<IyRewindableInputStream> &RewindableInputStream,
                               Ref<IyEncoding> &BOMEncoding) {
    return ReadDeclarationTextOf<CyASCIIInputStreamFromEncodedRewindableInputStream>(RewindableInputStream,
                                                                                     BOMEncoding);
}

bool CyXMLDeclParser::ParseASCII(const char *P, QString &Version, QString &Encoding, QString &Standalone) {
    if (std::strncmp(P, "<?xml ", 6) != 0) {
        Version.clear();
        Encoding.clear();
        Standalone.clear();
        return false;
    }
    New<CyDeclParserAS>()->ParseXMLDecl(P, Version, Encoding, Standalone);
    return true;
}

bool CyXMLDeclParser::ParseBufferedInputStream(const Ref<IyBufferedInputStream> &BufferedInputStream, bool &BOM,
                                               Ref<IyEncoding> &BOMEncoding, QString &Version, QString &Encoding,
                                               QString &Standalone) {
    const QByteArray text = ReadDeclarationText(BufferedInputStream, BOMEncoding);
    BOM = bool(BOMEncoding);
    return ParseASCII(text.constData(), Version, Encoding, Standalone);
}

bool CyXMLDeclParser::ParseRewindableInputStream(const Ref<IyRewindableInputStream> &RewindableInputStream, bool &BOM,
                                                 Ref<IyEncoding> &BOMEncoding, QString &Version, QString &Encoding,
                                                 QString &Standalone) {
    const QByteArray text = ReadDeclarationText(RewindableInputStream, BOMEncoding);
    BOM = bool(BOMEncoding);
    return ParseASCII(text.constData(), Version, Encoding, Standalone);
}
