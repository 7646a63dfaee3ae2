#pragma once
// The one-line text by which messages, captions and lists name a location:
// the path of a local file, a readable URL otherwise. Never raises; never
// shows a user name's password.

#include "IO/URL_y.h"

struct CyURLGUI {
    // A failure gives "?" + URL + "?".
    static QString DisplayAbsoluteURL__NO_INPUT__(const QString &URL);
    // A nil URL gives "???".
    static QString DisplayAbsoluteURL__NO_INPUT__(const Ref<IyURL> &URL);
};
