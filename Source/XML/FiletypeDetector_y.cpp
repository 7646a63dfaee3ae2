/*
 * Finds out what kind of document a stream holds, in which encoding, and which schema language
 * describes it. Encoded bytes are decoded first and text in UTF-16LE is taken directly; either way
 * a CyXMLFootprint is made from the text, and DetectInXMLFootprint classifies the document from
 * that footprint. Encoding trouble is kept on the footprint as an error instead of ending the
 * detection, so a file type still results. The check for invalid bytes has to follow the making of
 * the footprint.
 */
#include "XML/FiletypeDetector_y.h"

#include "Collections/Quintle_y_String.h"
#include "Collections/ResourceStrings_y.h"
#include "IO/BOMDetector_y.h"
#include "IO/EncodingDetectorUTF16LE_y.h"
#include "IO/EncodingDetector_y.h"
#include "IO/InputStreamDecoder_y.h"
#include "IO/XMLDeclParser_y.h"

namespace {
const ResourceString SUnusableEncoding("FiletypeDetector_y",
                                       "The encoding \"%s\" of the XML declaration cannot be used: %s");
// Serves as the reason inside SUnusableEncoding when DetectInUTF16LE finds the name unsupported
// and has no exception to quote.
const ResourceString SUnsupportedEncoding("FiletypeDetector_y", "Unsupported character encoding: \"%s\".");
const ResourceString SInvalidByte("FiletypeDetector_y",
                                  "The text holds a byte sequence that is invalid in the encoding \"%s\".");
const ResourceString SUTF16WithoutBOM("FiletypeDetector_y",
                                      "The text begins with no byte-order mark, which UTF-16 requires; it was read "
                                      "as %s, the encoding its first bytes show.");

// Stops the decoder at an invalid byte sequence (never asks, never raises)
// and remembers that it did, so the cut is reported instead of silent.
class CyDetectorErrorHandler : public CyObject, public virtual IyUTF8ToCharErrorHandler {
public:
    void Ask() override {}
    // Quit tells the decoder to stop; the field keeps the fact for DetectInEncoded, which asks for
    // it later.
    void Error(bool &Quit) override {
        Quit = true;
        _Quit = true;
    }
    void Ready(Int64 /*RepairCount*/) override {}
    bool getMustRepair() override { return false; }
    bool getQuit() const { return _Quit; }

private:
    bool _Quit = false;
};

// Passes UTF-16LE text through and keeps the line and column just after the
// last code unit delivered: where a decoder that quit has cut the text.
class CyTextPositionInputStream : public CyObject, public virtual IyInputStream {
public:
    explicit CyTextPositionInputStream(const Ref<IyInputStream> &InputStream) : _InputStream(InputStream) {}
    Int64 Read(void *P, Int64 Count) override {
        const Int64 n = _InputStream->Read(P, Count);
        const auto *bytes = static_cast<const unsigned char *>(P);
        for (Int64 i = 0; i < n; ++i) {
            // A read may end between the two bytes of a code unit, so the parity comes from the
            // total count and the low byte waits in _Low for the next call.
            if (((_Bytes + i) & 1) == 0) {
                _Low = bytes[i];
                continue;
            }
            const char16_t c = char16_t(_Low | (bytes[i] << 8));
            if (c == u'\n' && _LastCR) {
                _LastCR = false;
                continue;
            }
            _LastCR = c == u'\r';
            if (c == u'\r' || c == u'\n') {
                ++_Line;
                _Linepos = 1;
            } else {
                // Columns count UTF-16 code units, so a character outside the basic plane takes
                // two.
                ++_Linepos;
            }
        }
        _Bytes += n;
        return n;
    }
    int32_t getLine() const { return _Line; }
    int32_t getLinepos() const { return _Linepos; }

private:
    Ref<IyInputStream> _InputStream;
    // Bytes delivered by earlier reads; an even count means the next byte is a low one.
    Int64 _Bytes = 0;
    unsigned char _Low = 0;
    bool _LastCR = false;
    // Line and column start at 1, which is also the position reported when nothing was delivered.
    int32_t _Line = 1;
    int32_t _Linepos = 1;
};

bool IsNamespace(const QString &NamespaceURI, const char16_t *Name) { return NamespaceURI == Name; }

// UTF-16 without its byte-order mark, known by its first character "<" and
// the zero byte beside each of the first two; null for any other start. The
// stream is left at its start.
Ref<IyEncoding> UnmarkedUTF16(const Ref<IyRewindableInputStream> &Stream) {
    unsigned char b[4] = {};
    Int64 n = 0;
    Stream->Rewind();
    // A stream may give fewer bytes than asked for, so reading goes on until four are there or
    // nothing more comes. The starting value of got just lets the loop begin.
    for (Int64 got = 1; n < 4 && got > 0; n += got)
        got = Stream->Read(b + n, 4 - n);
    // The decoder or the next detection must see the text from its first byte.
    Stream->Rewind();
    if (n < 4)
        return nullptr;
    // The text "<a" is 3C 00 61 00 in little-endian order and 00 3C 00 61 in big-endian order.
    // Requiring a nonzero third byte keeps out UTF-32LE, where "<" is 3C 00 00 00.
    if (b[0] == '<' && b[1] == 0 && b[2] != 0 && b[3] == 0)
        return UTF16LEEncoding();
    if (b[0] == 0 && b[1] == '<' && b[2] == 0 && b[3] != 0)
        return UTF16BEEncoding();
    return nullptr;
}

// The report of an encoding the XML declaration names that cannot be used:
// the name and the reason, without the table of encodings an unsupported
// name's exception carries.
QString DeclaredEncodingError(const Ref<IyRewindableInputStream> &Stream, const QuintleEncodingException &E) {
    // The parse fills all of these, but the report uses the name alone.
    bool bom = false;
    Ref<IyEncoding> bomEncoding;
    QString version, name, standalone;
    try {
        New<CyXMLDeclParser>()->ParseRewindableInputStream(Stream, bom, bomEncoding, version, name, standalone);
    } catch (const std::exception &) {
        // The name stays empty; the reason still says what is wrong.
    }
    // Cuts the exception's message at its first line break, which drops the table that follows.
    const QString reason = E.getMessage().section(QLatin1String("\r\n"), 0, 0).trimmed();
    return yString::Format(SUnusableEncoding.get(), {name, reason});
}
} // namespace

// Full and root-only detection take the same path and differ in the option handed to the
// footprint.
Ref<IyFiletype> CyFiletypeDetector::DetectInEncodedFull(const Ref<IyRewindableInputSource> &RewindableInputSource) {
    return DetectInEncoded(RewindableInputSource, TyXMLFootprintOptionsType::foFull);
}

Ref<IyFiletype> CyFiletypeDetector::DetectInEncodedFull(const Ref<IyURL> &URL) {
    return DetectInEncodedFull(New<CyRewindableInputSource>(URL));
}

Ref<IyFiletype> CyFiletypeDetector::DetectInEncodedRootOnly(const Ref<IyRewindableInputSource> &RewindableInputSource) {
    return DetectInEncoded(RewindableInputSource, TyXMLFootprintOptionsType::foRootOnly);
}

Ref<IyFiletype> CyFiletypeDetector::DetectInEncodedRootOnly(const Ref<IyURL> &URL) {
    return DetectInEncodedRootOnly(New<CyRewindableInputSource>(URL));
}

// Settles the encoding in one of three ways: from the zero bytes of unmarked UTF-16, by the
// regular detection, or, when that raises, from the byte-order mark with UTF-8 as the fallback.
// Exceptions other than QuintleEncodingException pass to the caller.
Ref<IyFiletype> CyFiletypeDetector::DetectInEncoded(const Ref<IyRewindableInputSource> &RewindableInputSource,
                                                    TyXMLFootprintOptionsType XMLFootprintOptions) {
    const Ref<IyURL> url = RewindableInputSource->getURL();
    const Ref<IyRewindableInputStream> stream = RewindableInputSource->getRewindableInputStream();
    bool bom = false, encodingFixed = false;
    Ref<IyEncoding> encoding;
    const Ref<CyDetectorErrorHandler> handler = New<CyDetectorErrorHandler>();
    Ref<IyInputStream> decoded;
    QString encodingError;
    try {
        // This test comes first because the regular detection would otherwise settle on an
        // encoding for these bytes. In this branch bom and encodingFixed keep their false values.
        if (const Ref<IyEncoding> unmarked = UnmarkedUTF16(stream)) {
            // Read as UTF-8 it would be a string of stray zero bytes; read
            // as its bytes show, the document keeps its kind, and the
            // missing mark is an error of its start.
            encoding = unmarked;
            encodingError = yString::Format(SUTF16WithoutBOM.get(), {unmarked->getName()});
        } else
            CyEncodingDetector::DetectEncodingAndSkipBOM(url, stream, bom, encoding, encodingFixed);
        // Made inside the try block, so an encoding exception raised here is treated like one from
        // the detection.
        decoded = New<CyInputStreamDecoder>(encoding, stream, TyUTF8InputStreamDecoderSize::sSmall, handler);
    } catch (const QuintleEncodingException &E) {
        // A name no decoder serves, or a byte-order mark that is missing or
        // contradicts the name, is an error of the document's declaration:
        // the rest is read as its mark or UTF-8 says, so the document keeps
        // its kind and the processors their own reports.
        encodingError = DeclaredEncodingError(stream, E);
        Ref<IyEncoding> bomEncoding;
        // Has to follow DeclaredEncodingError, which reads the same stream; the new decoder needs
        // it just behind the mark.
        CyBOMDetector::RewindAndSkipBOM(stream, bomEncoding);
        bom = bool(bomEncoding);
        encoding = bomEncoding ? bomEncoding : UTF8Encoding();
        encodingFixed = false;
        decoded = New<CyInputStreamDecoder>(encoding, stream, TyUTF8InputStreamDecoderSize::sSmall, handler);
    }
    // Sits between decoder and footprint, so its position tells how far the decoded text got.
    const Ref<CyTextPositionInputStream> text = New<CyTextPositionInputStream>(decoded);
    const Ref<CyXMLFootprint> footprint = New<CyXMLFootprint>(url, RewindableInputSource->getURLIsReal(), text,
                                                              TyFiletypeDetectorOptionsType{}, XMLFootprintOptions);
    // The declaration is the document's first line.
    if (!encodingError.isEmpty())
        footprint->KeepDecodingError(CreateXMLErr(New<CyXMLLocation>(url, 1, 1), encodingError, QString(), QString(),
                                                  TyXMLErrSeverity::errError));
    if (handler->getQuit())
        footprint->KeepDecodingError(CreateXMLErr(New<CyXMLLocation>(url, text->getLine(), text->getLinepos()),
                                                  yString::Format(SInvalidByte.get(), TyArgs{encoding->getName()}),
                                                  QString(), QString(), TyXMLErrSeverity::errError));
    Ref<IyFiletype> filetype;
    DetectInXMLFootprint(footprint, bom, encoding, encodingFixed, filetype);
    return filetype;
}

// Works on text that is already UTF-16LE, so no decoder is involved and the encoding found is the
// one for writing the text as bytes. FiletypeAfterStart is required; null raises.
Ref<IyFiletype> CyFiletypeDetector::DetectInUTF16LE(const Ref<IyRewindableInputSource> &RewindableInputSource,
                                                    const TyFiletypeDetectorOptionsType &FiletypeDetectorOptions,
                                                    TyXMLFootprintOptionsType XMLFootprintOptions,
                                                    const Ref<IyFiletype> &FiletypeAfterStart) {
    if (!FiletypeAfterStart)
        throw CyShouldNeverHappenException();
    const Ref<IyURL> url = RewindableInputSource->getURL();
    const Ref<IyRewindableInputStream> stream = RewindableInputSource->getRewindableInputStream();
    bool bom = false, encodingFixed = false;
    Ref<IyEncoding> encoding;
    // The mark and the encoding known from the earlier file type go in as the starting point of
    // the detection.
    CyEncodingDetectorUTF16LE::DetectEncoding(
        url, stream, TyFiletypeAfterStart{FiletypeAfterStart->getBOM(), FiletypeAfterStart->getEncoding()}, bom,
        encoding, encodingFixed);
    const Ref<CyXMLFootprint> footprint = New<CyXMLFootprint>(url, RewindableInputSource->getURLIsReal(), stream,
                                                              FiletypeDetectorOptions, XMLFootprintOptions);
    // A declared name no encoder serves is an error of the declaration, as
    // in a file; the text is written as its mark says, else as UTF-8, so that
    // what reads it (a validation, a save) still has bytes.
    if (encoding && !encoding->getSupported()) {
        // The reason is the second message placed inside the first, so the encoding name appears
        // in both.
        footprint->KeepDecodingError(CreateXMLErr(
            New<CyXMLLocation>(url, 1, 1),
            yString::Format(SUnusableEncoding.get(),
                            {encoding->getName(), yString::Format(SUnsupportedEncoding.get(), {encoding->getName()})}),
            QString(), QString(), TyXMLErrSeverity::errError));
        const Ref<IyEncoding> afterStart = FiletypeAfterStart->getEncoding();
        // The earlier mark counts if its encoding is present and supported. A text that had a
        // UTF-16LE mark but now declares an unknown name keeps UTF-16LE with the mark; one without
        // a mark becomes UTF-8 without one.
        bom = FiletypeAfterStart->getBOM() && afterStart && afterStart->getSupported();
        encoding = bom ? afterStart : UTF8Encoding();
        encodingFixed = false;
    }
    Ref<IyFiletype> filetype;
    DetectInXMLFootprint(footprint, bom, encoding, encodingFixed, filetype);
    return filetype;
}

void CyFiletypeDetector::DetectInXMLFootprint(const Ref<IyXMLFootprint> &XMLFootprint, bool BOM,
                                              const Ref<IyEncoding> &Encoding, bool EncodingFixed,
                                              Ref<IyFiletype> &Filetype) {
    // Left unset here because the overload below assigns all three before it can return.
    TyFiletypeID id;
    TyFiletypeIDNamespace idNamespace;
    TyFiletypeIDSchema idSchema;
    DetectInXMLFootprint(XMLFootprint, id, idNamespace, idSchema);
    Filetype = New<CyFiletype>(XMLFootprint->getURL(), XMLFootprint->getURLIsReal(), id, idNamespace, idSchema, BOM,
                               Encoding, EncodingFixed, FiletypeImageIndex(id, idNamespace), XMLFootprint);
}

// Classifies in two steps, first by the root element's namespace, then by schema. The schema step
// is reached just by XML documents whose root belongs to none of the languages tested.
void CyFiletypeDetector::DetectInXMLFootprint(const Ref<IyXMLFootprint> &XMLFootprint, TyFiletypeID &ID,
                                              TyFiletypeIDNamespace &IDNamespace, TyFiletypeIDSchema &IDSchema) {
    ID = XMLFootprint->getID();
    // These two values stand for anything that is not XML and for XML where no later test matches.
    IDNamespace = TyFiletypeIDNamespace::idnXMLFile;
    IDSchema = TyFiletypeIDSchema::idsXMLFileWithoutSchema;
    // Relies on the order of the enumeration: a footprint may give idXML or a kind placed before
    // it, and a later one raises.
    if (uint8_t(ID) > uint8_t(TyFiletypeID::idXML))
        throw CyShouldNeverHappenException();
    if (ID != TyFiletypeID::idXML)
        return;
    // The order of the tests matters for the last one, which also accepts a root in a foreign
    // namespace that carries an XSLT version. An XML Schema root with such a version is still a
    // schema, because its namespace is tested earlier.
    const QString ns = XMLFootprint->getRootElementNamespaceURI();
    if (IsNamespace(ns, cNamespaceRelaxNG))
        IDNamespace = TyFiletypeIDNamespace::idnRelaxNGSchema;
    else if (IsNamespace(ns, cNamespaceSchematron))
        IDNamespace = TyFiletypeIDNamespace::idnSchematronSchema;
    else if (IsNamespace(ns, cNamespaceXMLSchema))
        IDNamespace = TyFiletypeIDNamespace::idnXMLSchema;
    else if (IsNamespace(ns, cNamespaceXProc))
        IDNamespace = TyFiletypeIDNamespace::idnXProcScript;
    else if (IsNamespace(ns, cNamespaceXSLT) || !XMLFootprint->getRootElementXSLTVersion().isEmpty())
        IDNamespace = TyFiletypeIDNamespace::idnXSLTStylesheet;
    // Schemas, scripts and stylesheets keep the value for no schema, whatever they refer to.
    if (IDNamespace != TyFiletypeIDNamespace::idnXMLFile)
        return;
    // The first match wins: schemas given for the root's namespace, then schemas named by the
    // models, then a document type declaration. Within the first two groups XML Schema goes before
    // RELAX NG compact and that before RELAX NG XML. A document with a RELAX NG model and an
    // external DTD therefore counts as defined by RELAX NG.
    const Ref<IyXMLModels> models = XMLFootprint->getXMLModels();
    // The lookup uses the root's namespace, so a schema given for another namespace does not count
    // here. The models further down are merely counted, with no namespace compared.
    if (!XMLFootprint->getXMLSchemas()->getSchemaURLByNamespaceURI(ns).isEmpty())
        IDSchema = TyFiletypeIDSchema::idsXMLFileDefinedByXMLSchemas;
    else if (!XMLFootprint->getRelaxNCSchemas()->getSchemaURLByNamespaceURI(ns).isEmpty())
        IDSchema = TyFiletypeIDSchema::idsXMLFileDefinedByRelaxNCSchemas;
    else if (!XMLFootprint->getRelaxNGSchemas()->getSchemaURLByNamespaceURI(ns).isEmpty())
        IDSchema = TyFiletypeIDSchema::idsXMLFileDefinedByRelaxNGSchemas;
    else if (models->getXMLSchemas()->getCount() > 0)
        IDSchema = TyFiletypeIDSchema::idsXMLFileDefinedByXMLSchemas;
    else if (models->getRelaxNCSchemas()->getCount() > 0)
        IDSchema = TyFiletypeIDSchema::idsXMLFileDefinedByRelaxNCSchemas;
    else if (models->getRelaxNGSchemas()->getCount() > 0)
        IDSchema = TyFiletypeIDSchema::idsXMLFileDefinedByRelaxNGSchemas;
    else if (XMLFootprint->getDoctypePresent() == TyXMLFootprintDTDPresentType::ExternalDTD)
        IDSchema = TyFiletypeIDSchema::idsXMLFileDefinedByExternalDTD;
    else if (XMLFootprint->getDoctypePresent() == TyXMLFootprintDTDPresentType::InternalDTD)
        IDSchema = TyFiletypeIDSchema::idsXMLFileDefinedByInternalDTD;
}

// Builds the file type without detection and without opening the URL. The footprint is made from a
// NIL stream because the file type has to carry one.
Ref<IyFiletype> CyFiletypeDetector::Binary(const Ref<IyURL> &URL) {
    const Ref<IyEncoding> encoding = New<CyBinaryEncoding>();
    const Ref<IyXMLFootprint> footprint = New<CyXMLFootprint>(
        URL, true, New<CyInputStreamNIL>(), TyFiletypeDetectorOptionsType{}, TyXMLFootprintOptionsType::foRootOnly);
    return New<CyFiletype>(URL, true, TyFiletypeID::idBinary, TyFiletypeIDNamespace::idnXMLFile,
                           TyFiletypeIDSchema::idsXMLFileWithoutSchema, false, encoding, false, 2, footprint);
}

// Runs the normal detection on a NIL stream, so a document without content gets its encoding and
// kind by the same rules as a file.
Ref<IyFiletype> CyFiletypeDetector::Default(const Ref<IyURL> &URL) {
    const Ref<IyURL> url = URL ? URL : PlaceholderDocumentURL();
    // The flag tests the parameter and not url, which is set by now: a null URL gets the
    // placeholder and is marked as not real.
    return DetectInEncodedFull(
        New<CyRewindableInputSource>(url, bool(URL), New<CyRewindableInputStreamNIL>(), QString()));
}
