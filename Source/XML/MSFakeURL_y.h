#pragma once
// URL forms exchanged with the DOM layer. Local URLs are handed to it under
// two internal protocol names so that every fetch it makes for them comes
// back to the program; URLs it reports back (in errors, events and fetch
// requests) are undisguised and brought to the program's URL form.

#include <QString>

// "file:///" -> "internalprotocolthreeslashes://", then "file://" ->
// "internalprotocoltwoslashes://", every occurrence, case-sensitive.
QString URLToInternalProtocolURL(const QString &URL);
// The reverse; text without these prefixes is returned unchanged.
QString InternalProtocolURLToURL(const QString &URL);
// For URLs reported in errors and events: the text after "file:///" is a
// plain path (a percent sign stands for itself) and gets the program's
// escaping. Raises for a path the URL syntax cannot take.
QString MSFakeURLToURL(const QString &URL);
// For the URL of a fetch request (already undisguised): "file:" URLs get
// one canonical escaping, "http://" and "https://" URLs likewise, others
// pass unchanged.
QString MSProtocolURLToURL(const QString &URL);
QString MSFileURLToURL(const QString &URL);
