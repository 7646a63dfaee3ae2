#pragma once
// Writes a settings document as the settings files keep it: UTF-8 without a
// byte-order mark, the XML declaration first, CR LF line ends, one element or
// comment a line, one tab per nesting level, "/>" for an element without
// content. Content that indentation would change (text beside elements,
// CDATA sections, entity references) is written on the line of its parent
// element exactly as it stands, so nothing of a document is lost.
//
// The editor's XML formatter has a writer of its own; this one serves the
// settings files only.

#include "DOM/MSXML/DOM.h"
#include "IO/Streams_y.h"

struct CySettingsXMLWriter {
    CySettingsXMLWriter() = delete;
    // Raises QuintleException when a node cannot be written (a document
    // fragment, a text outside the root element) or the stream fails; what
    // was written so far is then incomplete, so write into an atomic stream.
    static void Save(const Ref<IyDOMDocument> &XMLDOMDocument, const Ref<IyOutputStream> &OutputStream);
};
