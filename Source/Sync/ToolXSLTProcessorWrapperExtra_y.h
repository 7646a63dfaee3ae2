#pragma once
// Where a transformation's output goes. The output is detected for its kind;
// a saved output goes to the scenario's own file, any other one to
// "[<stylesheet file>.output]<extension>" in the user's temporary folder,
// with an extension that fits the output, replaced by the next run.

#include "IO/Streams_y.h"
#include "XML/Filetype_y.h"

// OutputURL is on entry the save URL (SaveOutput) or the stylesheet's URL,
// on return the URL of the file written; Filetype is the detected kind.
// Raises "The URL is not valid (%s)." for a text that is no URL, and what
// the file system raises. A temporary output replaces whatever lies at its
// name, a symbolic link too, without following it.
void SaveTransformationOutput(const QString &OutputMethod, bool SaveOutput, QString &OutputURL,
                              const Ref<IyRewindableInputStream> &Output, Ref<IyFiletype> &Filetype);

// The extension (with its dot) for an output of that kind and method (the
// method compared with case). A kind without a rule of its own (binary with
// an unknown method) gets ".xml".
QString OutputFileExt(const Ref<IyFiletype> &Filetype, const QString &OutputMethod);
