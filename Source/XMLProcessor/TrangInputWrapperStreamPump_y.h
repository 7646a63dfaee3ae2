#pragma once
// Copies one sample document for Trang. The schema-instance attributes of a
// plain XML document's root element are blanked (spaces in place of name,
// value and quotes; line breaks kept), so that the inferred schema does not
// describe them and every position Trang reports in the copy is the
// position in the source; the copy keeps the source's encoding and
// byte-order mark. Any other document is copied byte for byte.

#include "IO/Streams_y.h"
#include "IO/URL_y.h"

struct CyTrangInputWrapperStreamPump {
    static void Pump(const Ref<IyURL> &URL, const Ref<IyRewindableInputStream> &RewindableInputStream,
                     const Ref<IyOutputStream> &OutputStream);
};
