#pragma once
// URL parts held in a UTF-16 string whose encoding travels beside it: either
// UTF-16 text, or UTF-8 bytes widened one per code unit.

#include "IO/UTF_y.h"

struct CyUTFUnknown {
    // Widening copies each byte into the low half of a code unit; narrowing
    // takes the low byte of each code unit and stops at the first 0 byte.
    static QString Widen(const QByteArray &Bytes);
    static QByteArray Narrow(const QString &Text);

    static QString ChangeEncodingAndScaping__SINGLE_PART_ONLY__(TyUTFEncoding Encoding_OUT, TyUTFScaping Scaping_OUT,
                                                                const QString &UTFUnknown_IN, TyUTFEncoding Encoding_IN,
                                                                TyUTFScaping Scaping_IN);
    static TyArrayOfUTFUnknown ChangeEncodingAndScaping__FOLDERS_ONLY__(TyUTFEncoding Encoding_OUT,
                                                                        TyUTFScaping Scaping_OUT,
                                                                        const TyArrayOfUTFUnknown &ArrayOfUTFUnknown_IN,
                                                                        TyUTFEncoding Encoding_IN,
                                                                        TyUTFScaping Scaping_IN);
    static QString ChangeScaping__SINGLE_PART_ONLY__(TyUTFScaping Scaping_OUT, const QString &UTFUnknown_IN,
                                                     TyUTFEncoding Encoding_IN, TyUTFScaping Scaping_IN);
    static TyArrayOfUTFUnknown ChangeScaping__FOLDERS_ONLY__(TyUTFScaping Scaping_OUT,
                                                             const TyArrayOfUTFUnknown &ArrayOfUTFUnknown_IN,
                                                             TyUTFEncoding Encoding_IN, TyUTFScaping Scaping_IN);
    static QString Escape__SINGLE_PART_ONLY__(const QString &UTFUnknown_IN, TyUTFEncoding Encoding_IN);
    static TyArrayOfUTFUnknown Escape__FOLDERS_ONLY__(const TyArrayOfUTFUnknown &ArrayOfUTFUnknown_IN,
                                                      TyUTFEncoding Encoding_IN);
    static QString Unescape__SINGLE_PART_ONLY__(const QString &UTFUnknown_IN, TyUTFEncoding Encoding_IN);
    static TyArrayOfUTFUnknown Unescape__FOLDERS_ONLY__(const TyArrayOfUTFUnknown &ArrayOfUTFUnknown_IN,
                                                        TyUTFEncoding Encoding_IN);
    static QString BuildFolders(const TyArrayOfUTFUnknown &FoldersUTFUnknown_IN, TyUTFEncoding Encoding_IN,
                                const QString &Separator);
    static TyArrayOfUTFUnknown SplitFolders(const QString &FoldersUTFUnknown_IN, TyUTFEncoding Encoding_IN,
                                            const QString &Separator);
    // Empty and "." elements are dropped; ".." removes the element before it
    // and is dropped at the root.
    static TyArrayOfUTFUnknown SimplifyFolders(const TyArrayOfUTFUnknown &FoldersUTFUnknown_IN,
                                               TyUTFEncoding Encoding_IN);
};

struct CyUTFUnknownEscaped {
    static QString ChangeEncoding__SINGLE_PART_ONLY__(TyUTFEncoding Encoding_OUT, const QString &UTFUnknown_IN,
                                                      TyUTFEncoding Encoding_IN);
    static TyArrayOfUTFUnknown ChangeEncoding__FOLDERS_ONLY__(TyUTFEncoding Encoding_OUT,
                                                              const TyArrayOfUTFUnknown &ArrayOfUTFUnknown_IN,
                                                              TyUTFEncoding Encoding_IN);
};

struct CyUTFUnknownUnescaped {
    static QString ChangeEncoding__SINGLE_PART_ONLY__(TyUTFEncoding Encoding_OUT, const QString &UTFUnknown_IN,
                                                      TyUTFEncoding Encoding_IN);
    static TyArrayOfUTFUnknown ChangeEncoding__FOLDERS_ONLY__(TyUTFEncoding Encoding_OUT,
                                                              const TyArrayOfUTFUnknown &ArrayOfUTFUnknown_IN,
                                                              TyUTFEncoding Encoding_IN);
};
