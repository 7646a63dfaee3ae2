/*
 * Fetches the declaration text from either kind of stream with ReadDeclarationText, then lets
 * ParseASCII test and parse it; BOM just reports whether that read yielded an encoding.
 */
#include "IO/TextDeclParser_y.h"

#include "IO/DeclParserAS_y.h"
#include "IO/XMLDeclParser_y.h"

#include <cstring>

bool CyTextDeclParser::ParseASCII(const char *P, QString &Version, QString &Encoding) {
    // The space in the prefix keeps out "<?xml-stylesheet". Empty text also fails here and clears
    // both outputs.
    if (std::strncmp(P, "<?xml ", 6) != 0) {
        Version.clear();
        Encoding.clear();
        return false;
    }
    New<CyDeclParserAS>()->ParseTextDecl(P, Version, Encoding);
    return true;
}

bool CyTextDeclParser::ParseBufferedInputStream(const Ref<IyBufferedInputStream> &BufferedInputStream, bool &BOM,
                                                Ref<IyEncoding> &BOMEncoding, QString &Version, QString &Encoding) {
    const QByteArray text = ReadDeclarationText(BufferedInputStream, BOMEncoding);
    // Set before parsing, so the caller has it even when ParseTextDecl raises.
    BOM = bool(BOMEncoding);
    return ParseASCII(text.constData(), Version, Encoding);
}

bool CyTextDeclParser::ParseRewindableInputStream(const Ref<IyRewindableInputStream> &RewindableInputStream, bool &BOM,
                                                  Ref<IyEncoding> &BOMEncoding, QString &Version, QString &Encoding) {
    const QByteArray text = ReadDeclarationText(RewindableInputStream, BOMEncoding);
    BOM = bool(BOMEncoding);
    return ParseASCII(text.constData(), Version, Encoding);
}
