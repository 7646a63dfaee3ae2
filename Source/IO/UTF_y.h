#pragma once
// Single URL parts and folder arrays in the two encodings (UTF-8 bytes and
// UTF-16) and the two escaping states (escaped for storage, plain for people).

#include "Collections/Quintle_y.h"

#include <QByteArray>
#include <QString>

#include <vector>

// In the UTF-8 form an escape stands for one UTF-8 byte; in the UTF-16 form
// an escape "%XY" stands for the single character U+00XY. The file-name form
// is UTF-8 bytes as a local file's name holds them: a byte that is no part of
// valid UTF-8 becomes the lone surrogate U+DC00 + byte when decoded, and that
// surrogate becomes the byte again when encoded, so a name that is not UTF-8
// ("caf%E9.xml") keeps its bytes through the URL. Every other protocol keeps
// the strict UTF-8 form.
enum class TyUTFEncoding { enUTF8Encoding, enUTF16LEEncoding, enUTF8FileNameEncoding };
enum class TyUTFScaping { utfEscaped, utfUnescaped };

using TyArrayOfUTF8 = std::vector<QByteArray>;
using TyArrayOfUTF16LE = std::vector<QString>;
// Strings that hold text in the form an accompanying TyUTFEncoding names.
using TyArrayOfUTFUnknown = std::vector<QString>;

struct CyUTF8Encoded {
    static QByteArray ChangeScaping__SINGLE_PART_ONLY__(TyUTFScaping Scaping_OUT, const QByteArray &UTF8_IN,
                                                        TyUTFScaping Scaping_IN);
    static TyArrayOfUTF8 ChangeScaping__FOLDERS_ONLY__(TyUTFScaping Scaping_OUT, const TyArrayOfUTF8 &ArrayOfUTF8_IN,
                                                       TyUTFScaping Scaping_IN);
    static QByteArray Escape__SINGLE_PART_ONLY__(const QByteArray &UTF8Unescaped);
    static TyArrayOfUTF8 Escape__FOLDERS_ONLY__(const TyArrayOfUTF8 &ArrayOfUTF8Unescaped);
    static QByteArray Unescape__SINGLE_PART_ONLY__(const QByteArray &UTF8Escaped);
    static TyArrayOfUTF8 Unescape__FOLDERS_ONLY__(const TyArrayOfUTF8 &ArrayOfUTF8Escaped);
    static QByteArray BuildFolders(const TyArrayOfUTF8 &FoldersUTF8, const QByteArray &Separator);
    static TyArrayOfUTF8 SplitFolders(const QByteArray &FoldersUTF8, const QByteArray &Separator);
};

struct CyUTF16LEEncoded {
    static QString ChangeScaping__SINGLE_PART_ONLY__(TyUTFScaping Scaping_OUT, const QString &UTF16LE_IN,
                                                     TyUTFScaping Scaping_IN);
    static TyArrayOfUTF16LE ChangeScaping__FOLDERS_ONLY__(TyUTFScaping Scaping_OUT,
                                                          const TyArrayOfUTF16LE &ArrayOfUTF16LE_IN,
                                                          TyUTFScaping Scaping_IN);
    static QString Escape__SINGLE_PART_ONLY__(const QString &UTF16LEUnescaped);
    static TyArrayOfUTF16LE Escape__FOLDERS_ONLY__(const TyArrayOfUTF16LE &ArrayOfUTF16LEUnescaped);
    static QString Unescape__SINGLE_PART_ONLY__(const QString &UTF16LEEscaped);
    static TyArrayOfUTF16LE Unescape__FOLDERS_ONLY__(const TyArrayOfUTF16LE &ArrayOfUTF16LEEscaped);
    static QString BuildFolders(const TyArrayOfUTF16LE &FoldersUTF16LE, const QString &Separator);
    static TyArrayOfUTF16LE SplitFolders(const QString &FoldersUTF16LE, const QString &Separator);
};

struct CyUTF8EncodedEscaped {
    static QString ChangeEncodingToUTF16LE__SINGLE_PART_ONLY__(const QByteArray &UTF8Escaped_IN);
    static TyArrayOfUTF16LE ChangeEncodingToUTF16LE__FOLDERS_ONLY__(const TyArrayOfUTF8 &ArrayOfUTF8Escaped_IN);
};

struct CyUTF8EncodedUnescaped {
    static QString ChangeEncodingToUTF16LE__SINGLE_PART_ONLY__(const QByteArray &UTF8Unescaped_IN);
    static TyArrayOfUTF16LE ChangeEncodingToUTF16LE__FOLDERS_ONLY__(const TyArrayOfUTF8 &ArrayOfUTF8Unescaped_IN);
};

struct CyUTF16LEEncodedEscaped {
    static QByteArray ChangeEncodingToUTF8__SINGLE_PART_ONLY__(const QString &UTF16LEEscaped_IN);
    static TyArrayOfUTF8 ChangeEncodingToUTF8__FOLDERS_ONLY__(const TyArrayOfUTF16LE &ArrayOfUTF16LEEscaped_IN);
};

struct CyUTF16LEEncodedUnescaped {
    static QByteArray ChangeEncodingToUTF8__SINGLE_PART_ONLY__(const QString &UTF16LEUnescaped_IN);
    static TyArrayOfUTF8 ChangeEncodingToUTF8__FOLDERS_ONLY__(const TyArrayOfUTF16LE &ArrayOfUTF16LEUnescaped_IN);
};
