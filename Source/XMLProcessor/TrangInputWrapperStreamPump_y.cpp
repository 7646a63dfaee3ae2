#include "XMLProcessor/TrangInputWrapperStreamPump_y.h"

#include "IO/CodePageOutputStream_y.h"
#include "IO/EncodingDetector_y.h"
#include "IO/InputStreamDecoder_y.h"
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
    const Ref<IyXMLFootprint> footprint =
        New<CyXMLFootprint>(URL, true, New<CyStringBufferedInputStream>(Text), TyFiletypeDetectorOptionsType{},
                            TyXMLFootprintOptionsType::foRootOnly);
    Ref<IyFiletype> filetype;
    CyFiletypeDetector::DetectInXMLFootprint(footprint, BOM, Encoding, EncodingFixed, filetype);
    if (filetype->getID() != TyFiletypeID::idXML || filetype->getIDNamespace() != TyFiletypeIDNamespace::idnXMLFile)
        return QString();
    const QString prefix =
        footprint->getXMLPrefixMappings()->getPrefixByNamespaceURI(QString::fromUtf16(cNamespaceXMLSchemaInstance));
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

}  // namespace

void CyTrangInputWrapperStreamPump::Pump(const Ref<IyURL> &URL, const Ref<IyRewindableInputStream> &RewindableInputStream,
                                         const Ref<IyOutputStream> &OutputStream) {
    bool bom = false, encodingFixed = false;
    Ref<IyEncoding> encoding;
    CyEncodingDetector::DetectEncodingAndSkipBOM(URL, RewindableInputStream, bom, encoding, encodingFixed);
    QString text;
    {
        Ref<IyOutputStream> collected = New<CyStringOutputStream>(text);
        New<CyStreamPump>()->Pump(New<CyInputStreamDecoder>(encoding, RewindableInputStream,
                                                            TyUTF8InputStreamDecoderSize::sLarge,
                                                            New<CyUTF8ToCharErrorHandler>(TyBehavior::dbDontAsk)),
                                  collected);
        ReleaseStream(collected);
    }
    const QString marker = SchemaInstanceMarker(URL, text, bom, encoding, encodingFixed);
    if (marker.isEmpty()) {
        RewindableInputStream->Rewind();
        New<CyStreamPump>()->Pump(RewindableInputStream, OutputStream);
        return;
    }
    BlankRootAttributes(text, marker);
    Ref<IyOutputStream> encoded = New<CyCodePageOutputStream>(bom, encoding->getCodePage(), OutputStream);
    encoded->Write(text.utf16(), Int64(text.size()) * 2);
    ReleaseStream(encoded);
}
