#pragma once
// Path texts at the edges of the program (command line, file dialogs, program
// folders). A local path is an absolute POSIX path ("/home/a/b.xml"): it has
// no drive, its folders run from the first "/" to the last. A shell path is a
// parsing name of the shell namespace beginning with "::", its parts
// separated by "\". Inside the program every location is a URL.

#include "IO/URL_y.h"

enum class TNeededPathSyntaxPart {
    NeedPathSyntaxDrive,
    NeedPathSyntaxFolders,
    NeedPathSyntaxFileName,
    NeedPathSyntaxFileExt
};
using TNeededPathSyntaxParts = TySet<TNeededPathSyntaxPart>;

class CyPathSyntax {
public:
    struct TyParts {
        QString Drive, Folders, FileName, FileExt;
    };

    static QString Build(const QString &Drive, const QString &Folders, const QString &FileName, const QString &FileExt);
    // Raises "The path is invalid: "%s"." for a shell path holding a "/".
    static void Split(const QString &Path, QString &Drive, QString &Folders, QString &FileName, QString &FileExt);
    static TyParts Split(const QString &Path);
    // Path1's drive and folders followed by Path2's folders, name and extension.
    static QString Combine(const QString &Path1, const QString &Path2);
    // Resolves "." and ".." folder steps; shell paths stay as they are; never raises.
    static QString Simplify(const QString &Path);
    static QString GetParts(TNeededPathSyntaxParts NeededPathSyntaxParts, const QString &Path, bool Positive);
    static QString GetFirstDirectory(const QString &Path, bool Negative);
    // Linux keeps no short (8.3) names: the long form of a path is the path.
    static QString GetLongPath(const QString &ShortPath);
    // Raises "The path is invalid: "%s"." for every text that is no local or
    // shell path and for every failure inside.
    // Raises "The path is invalid: "%s"." where TryToURLSyntax answers false.
    static QString ToURLSyntax(const QString &Path);
    // The non-throwing core: false (URL empty) for a text that is no path or
    // whose names the URL encoding cannot take.
    static bool TryToURLSyntax(const QString &Path, QString &URL);
    static TyArrayOfString ToURLSyntax(const TyArrayOfString &Paths);
    static QString ToURLSyntaxEncoding(const QString &Path, bool RespectMarkers);

    static bool Exists(const QString &Path);
    static bool IsPath(const QString &Path);
    static bool IsLocalPath(const QString &Path);
    static bool IsShellPath(const QString &Path);
    static bool IsValidFilePath(const QString &Path);
    static bool IsValidFolderPath(const QString &Path);
    static bool IsValidPath(const QString &Path);
    // The file exists and this user may not write it.
    static bool IsReadOnly(const QString &Path);
    static bool AreEqual(const QString &Path1, const QString &Path2);

    // "/" for local paths, "\" for shell paths.
    static QChar SeparatorOf(const QString &Path);
};
