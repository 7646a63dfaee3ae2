#pragma once
// File kinds judged by the file extension alone (its letter case ignored):
// binary files, DTDs and external entities, JSON, RELAX NG compact syntax.

#include "IO/URL_y.h"

struct CyFiletypeByFileExt {
    static bool IsBinary(const Ref<IyURL> &URL);
    static bool IsDTD(const Ref<IyURL> &URL);
    static bool IsJSON(const Ref<IyURL> &URL);
    static bool IsRelaxNCSchema(const Ref<IyURL> &URL);
    static bool IsBinary(const QString &URL);
    static bool IsDTD(const QString &URL);
    static bool IsJSON(const QString &URL);
    static bool IsRelaxNCSchema(const QString &URL);
    // FileExt includes its leading dot (".png").
    static bool IsBinaryByFileExt(const QString &FileExt);
    static bool IsDTDByFileExt(const QString &FileExt);
    static bool IsJSONByFileExt(const QString &FileExt);
    static bool IsRelaxNCSchemaByFileExt(const QString &FileExt);
};
