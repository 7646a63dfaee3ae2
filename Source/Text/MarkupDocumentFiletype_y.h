#pragma once
// The file-type record a markup document holds. The record class lives in a
// layer above the text model, so the document knows it only through what it
// asks of it; the XML layer installs a factory of its own records at start-up.
// Until then a plain record of the text model answers, holding exactly the
// values it was made with.

#include "Collections/Quintle_y.h"
#include "IO/Encoding_y.h"
#include "IO/URL_y.h"

// What the markup document reads of its file type.
class IyMarkupDocumentFiletype : public virtual IyObject {
public:
    virtual Ref<IyURL> getURL() = 0;
    virtual bool getURLIsReal() = 0;
    virtual bool getBOM() = 0;
    virtual Ref<IyEncoding> getEncoding() = 0;
    virtual bool getEncodingFixed() = 0;
};

// Makes the records the document holds.
class IyMarkupDocumentFiletypeFactory : public virtual IyObject {
public:
    // A new record from Current (null: the default XML record) carrying the
    // given URL (may be null), real-URL flag, byte-order mark, encoding and
    // fixed-encoding flag; everything else is taken over from Current.
    virtual Ref<IyMarkupDocumentFiletype> Renew(const Ref<IyMarkupDocumentFiletype> &Current, const Ref<IyURL> &URL,
                                                bool URLIsReal, bool BOM, const Ref<IyEncoding> &Encoding,
                                                bool EncodingFixed) = 0;
    // The record of a binary file at URL.
    virtual Ref<IyMarkupDocumentFiletype> Binary(const Ref<IyURL> &URL) = 0;
};

// Installs the factory; null restores the plain one.
void SetMarkupDocumentFiletypeFactory(const Ref<IyMarkupDocumentFiletypeFactory> &Factory);
// The factory in force, never null.
Ref<IyMarkupDocumentFiletypeFactory> MarkupDocumentFiletypeFactory();
