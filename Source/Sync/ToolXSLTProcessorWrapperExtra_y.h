#pragma once
// Where a transformation's output goes. The output is detected for its kind;
// a saved output goes to the scenario's own file, any other one to
// "[<stylesheet file>.output]<extension>" in the user's temporary folder,
// with an extension that fits the output, replaced by the next run.

#include "IO/Blob_y.h"
#include "IO/Streams_y.h"
#include "IO/URL_y.h"
#include "Platform/Shell/LocalFile_y.h"
#include "XML/Filetype_y.h"

#include <QByteArray>

// OutputURL is on entry the save URL (SaveOutput) or the stylesheet's URL,
// on return the URL of the file written; Filetype is the detected kind.
// Raises "The URL is not valid (%s)." for a text that is no URL, and what
// the file system raises. A temporary output replaces whatever lies at its
// name, a symbolic link too, without following it.
void SaveTransformationOutput(const QString &OutputMethod, bool SaveOutput, QString &OutputURL,
                              const Ref<IyRewindableInputStream> &Output, Ref<IyFiletype> &Filetype);

// The same on the way: the transformation writes into OpenOutputStream, and
// Commit places what it wrote. An output for the temporary folder goes
// straight into a fresh file beside its name (written once, never copied);
// Commit renames it over the name its kind gives. A saved output is
// collected and written to the scenario's file at Commit. Dropped before
// Commit, it leaves no file behind.
class TyTransformationOutput {
public:
    // OutputURL as SaveTransformationOutput takes it; raises as it does.
    TyTransformationOutput(bool SaveOutput, const QString &OutputURL);
    ~TyTransformationOutput();
    TyTransformationOutput(const TyTransformationOutput &) = delete;
    TyTransformationOutput &operator=(const TyTransformationOutput &) = delete;

    // Each new stream starts the output anew; release it before Commit.
    Ref<IyOutputStream> OpenOutputStream();
    // OutputURL and Filetype as SaveTransformationOutput answers them; the
    // answer holds the output's bytes. Once only.
    Ref<IyBlob> Commit(const QString &OutputMethod, QString &OutputURL, Ref<IyFiletype> &Filetype);

private:
    const bool _SaveOutput;
    Ref<IyURL> _Given;
    // Saved outputs.
    Ref<IyBlob> _Blob;
    // Temporary outputs: their folder, and the fresh file under a name that
    // is removed until the file is renamed.
    QString _Folder;
    TyFileHandle _File;
    QByteArray _Temp;
};

// The extension (with its dot) for an output of that kind and method (the
// method compared with case). A kind without a rule of its own (binary with
// an unknown method) gets ".xml".
QString OutputFileExt(const Ref<IyFiletype> &Filetype, const QString &OutputMethod);
