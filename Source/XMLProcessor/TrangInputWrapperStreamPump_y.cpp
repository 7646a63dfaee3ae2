#include "XMLProcessor/TrangInputWrapperStreamPump_y.h"

#include "IO/Decoder_y.h"
#include "IO/Encoder_y.h"
#include "IO/EncodingDetector_y.h"
#include "IO/MemoryStreams_y.h"
#include "IO/StreamPump_y.h"
#include "XML/FiletypeDetector_y.h"
#include "XML/XMLFootprint_y.h"
#include "XML/XMLParser_xT.h"

namespace {

// The prefix of the schema-instance namespace on the root element, with its
// colon; empty when the text is no plain XML document or has no such
// prefix (the namespace bound to the empty prefix included).
QString SchemaInstanceMarker(const Ref<IyURL> &URL, const QString &Text, bool BOM, const Ref<IyEncoding> &Encoding,
                             bool EncodingFixed) {
    // The footprint reads no further than its bound; the rest of a large
    // sample need not be handed to it.
    const Ref<IyXMLFootprint> footprint = New<CyXMLFootprint>(
        URL, true, New<CyStringBufferedInputStream>(Text.left(qsizetype(CyXMLFootprint::MaxByteCountRootOnly))),
        TyFiletypeDetectorOptionsType{}, TyXMLFootprintOptionsType::foRootOnly);
    Ref<IyFiletype> filetype;
    CyFiletypeDetector::DetectInXMLFootprint(footprint, BOM, Encoding, EncodingFixed, filetype);
    if (filetype->getID() != TyFiletypeID::idXML || filetype->getIDNamespace() != TyFiletypeIDNamespace::idnXMLFile)
        return QString();
    const QString prefix = footprint->getXMLPrefixMappings()->getPrefixByNamespaceURI(
        QString::fromUtf16(cNamespaceXMLSchemaInstance));
    return prefix.isEmpty() ? QString() : prefix + u':';
}

// Blanks, in the root element's start tag, every attribute whose name
// begins with Marker: from its name through the closing quote of its value.
void BlankRootAttributes(QString &Text, const QString &Marker) {
    const Ref<TxXMLParser> parser = New<TxXMLParser>();
    int32_t start = 0;
    for (parser->First(reinterpret_cast<const char16_t *>(Text.utf16()), true, XMLParserStackGDocument,
                       XMLParserStackSDocument);
         !parser->getIsDone(); parser->Next()) {
        if (parser->getGroup0() != +TyXMLParserGroup::ELEMENT_OPEN)
            continue;
        const int32_t symbol = parser->getSymbol0();
        if (symbol == +TyXMLParserSymbol::CLOSE || symbol == +TyXMLParserSymbol::CLOSE_SLASH)
            break;
        if (symbol == +TyXMLParserSymbol::ATTRIBUTE_NAME) {
            const QStringView name(parser->getText(), parser->getOffset1() - parser->getOffset0());
            start = name.startsWith(Marker) ? parser->getOffset0() : 0;
        } else if ((symbol == +TyXMLParserSymbol::STRING1_V_CLOSE || symbol == +TyXMLParserSymbol::STRING2_V_CLOSE) &&
                   start > 0 && parser->getOffset0() >= start) {
            // Offsets count from 1; the closing quote ends before Offset1.
            for (int32_t i = start - 1; i < parser->getOffset1() - 1; ++i)
                if (Text[i] != u'\r' && Text[i] != u'\n')
                    Text[i] = u' ';
        }
    }
}

} // namespace

void CyTrangInputWrapperStreamPump::Pump(const Ref<IyURL> &URL,
                                         const Ref<IyRewindableInputStream> &RewindableInputStream,
                                         const Ref<IyOutputStream> &OutputStream) {
    bool bom = false, encodingFixed = false;
    Ref<IyEncoding> encoding;
    CyEncodingDetector::DetectEncodingAndSkipBOM(URL, RewindableInputStream, bom, encoding, encodingFixed);
    // The whole text is needed: read whole, then decoded in one go.
    QByteArray bytes;
    {
        Ref<IyOutputStream> collected = New<CyAnsiStringOutputStream>(bytes);
        New<CyStreamPump>()->Pump(RewindableInputStream, collected);
        ReleaseStream(collected);
    }
    const Ref<IyDecoder> decoder = encoding->CreateDecoder();
    const Ref<IyUTF8ToCharErrorHandler> dontAsk = New<CyUTF8ToCharErrorHandler>(TyBehavior::dbDontAsk);
    const Int64 measured = decoder->Decode(bytes.constData(), bytes.size(), nullptr, 0, dontAsk);
    QString text(qsizetype(measured), Qt::Uninitialized);
    text.truncate(qsizetype(decoder->Decode(bytes.constData(), bytes.size(), reinterpret_cast<char16_t *>(text.data()),
                                            measured, dontAsk)));
    const QString marker = SchemaInstanceMarker(URL, text, bom, encoding, encodingFixed);
    if (marker.isEmpty()) {
        RewindableInputStream->Rewind();
        New<CyStreamPump>()->Pump(RewindableInputStream, OutputStream);
        return;
    }
    BlankRootAttributes(text, marker);
    const QByteArray encoded = (bom ? encoding->getBOMBytes() : QByteArray()) + encoding->CreateEncoder()->Encode(text);
    OutputStream->Write(encoded.constData(), encoded.size());
}
