#pragma once
// The file-type record a markup document holds, reached through hooks: the
// record class lives in a layer above the text model, so the document keeps
// it as a plain object and asks these functions for what it needs. The XML
// layer installs its own record at start-up; until then a plain record of
// the text model answers, holding exactly the values below.

#include "Collections/Quintle_y.h"
#include "IO/Encoding_y.h"
#include "IO/URL_y.h"

#include <functional>

struct TyMarkupDocumentFiletypeHooks {
    // A new record from Current (null: the default XML record) carrying the
    // given URL (may be null), real-URL flag, byte-order mark, encoding and
    // fixed-encoding flag; everything else is taken over from Current.
    std::function<Ref<IyObject>(const Ref<IyObject> &Current, const Ref<IyURL> &URL, bool URLIsReal, bool BOM,
                                const Ref<IyEncoding> &Encoding, bool EncodingFixed)>
        Renew;
    // The record of a binary file at URL.
    std::function<Ref<IyObject>(const Ref<IyURL> &URL)> Binary;
    // Readers of a record (never called with null).
    std::function<Ref<IyURL>(const Ref<IyObject> &Filetype)> getURL;
    std::function<bool(const Ref<IyObject> &Filetype)> getURLIsReal;
    std::function<bool(const Ref<IyObject> &Filetype)> getBOM;
    std::function<Ref<IyEncoding>(const Ref<IyObject> &Filetype)> getEncoding;
    std::function<bool(const Ref<IyObject> &Filetype)> getEncodingFixed;
};

// Installs the hooks; a member left empty keeps (or restores) the default.
void SetMarkupDocumentFiletypeHooks(const TyMarkupDocumentFiletypeHooks &Hooks);
// The hooks in force, every member set.
TyMarkupDocumentFiletypeHooks MarkupDocumentFiletypeHooks();
