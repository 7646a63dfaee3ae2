#pragma once
// Decides the file-type record of a document from its content: the encoding
// and byte-order mark first, then the footprint, then the kinds by the
// decision table. Static operations without state; any thread.

#include "IO/RewindableInputSource_y.h"
#include "XML/Filetype_y.h"

struct CyFiletypeDetector {
    static Ref<IyFiletype> DetectInEncodedFull(const Ref<IyRewindableInputSource> &RewindableInputSource);
    static Ref<IyFiletype> DetectInEncodedFull(const Ref<IyURL> &URL);
    static Ref<IyFiletype> DetectInEncodedRootOnly(const Ref<IyRewindableInputSource> &RewindableInputSource);
    static Ref<IyFiletype> DetectInEncodedRootOnly(const Ref<IyURL> &URL);
    static Ref<IyFiletype> DetectInEncoded(const Ref<IyRewindableInputSource> &RewindableInputSource,
                                           TyXMLFootprintOptionsType XMLFootprintOptions);
    // FiletypeAfterStart (the record of the document as first opened) must
    // not be null.
    static Ref<IyFiletype> DetectInUTF16LE(const Ref<IyRewindableInputSource> &RewindableInputSource,
                                           const TyFiletypeDetectorOptionsType &FiletypeDetectorOptions,
                                           TyXMLFootprintOptionsType XMLFootprintOptions,
                                           const Ref<IyFiletype> &FiletypeAfterStart);
    static void DetectInXMLFootprint(const Ref<IyXMLFootprint> &XMLFootprint, bool BOM, const Ref<IyEncoding> &Encoding,
                                     bool EncodingFixed, Ref<IyFiletype> &Filetype);
    static void DetectInXMLFootprint(const Ref<IyXMLFootprint> &XMLFootprint, TyFiletypeID &ID,
                                     TyFiletypeIDNamespace &IDNamespace, TyFiletypeIDSchema &IDSchema);
    static Ref<IyFiletype> Binary(const Ref<IyURL> &URL);
    // URL may be null: a document without a name (an untitled one).
    static Ref<IyFiletype> Default(const Ref<IyURL> &URL);
};
