#pragma once
// Reconciles the encoding of a byte-order mark with a declared encoding name.

#include "IO/Encoding_y.h"

struct CyEncodingSolver {
    // BOMEncoding: the mark's encoding or null; EncodingName: the declared
    // name or empty. False (results untouched) when there is neither. Raises
    // "Mandatory BOM (Byte Order Mark) is missing." and "Character encoding
    // conflict between BOM (%s) and encoding (%s).".
    static bool SolveEncoding(const Ref<IyEncoding> &BOMEncoding, const QString &EncodingName,
                              Ref<IyEncoding> &Encoding, bool &EncodingFixed);
    // Whether a declared encoding (its code page) is the one a byte-order
    // mark's (UTF-8, UTF-16LE, UTF-16BE) says; "UTF-16" is either of the two.
    static bool AgreesWithBOM(Cardinal Declared, Cardinal BOM);
};
