/*
 * Chooses the display text by the kind of URL: shell items get the shell's name, local files their
 * path, other hierarchical URLs a decoded form, and the rest their own text without the password.
 * The kinds are tested from special to general, because shell and local URLs would also pass the
 * hierarchical test.
 */
#include "IO/URLGUI_y.h"

#include "IO/ShellFolder_y.h"
#include "IO/URLSyntax_y.h"
#include "IO/UTFURL_y.h"
#include "IO/UTFUnknown_y.h"

namespace {

// Folders, file name and extension decoded; protocol, host, port, query and
// fragment as they stand; no user name and no password.
QString ReadableForm(const QString &URL) {
    const TyUTFEncoding enc = GetURLEncoding(URL);
    CyURLSyntax::TyParts p;
    CyURLUTFUnknownEscaped::Split(URL, enc, p.Protocol, p.UserName, p.Password, p.HostName, p.PortNr, p.Folders,
                                  p.FileName, p.FileExt, p.Query, p.Fragment);
    auto plain = [enc](const QString &Part) {
        return CyUTFUnknown::ChangeEncodingAndScaping__SINGLE_PART_ONLY__(
            TyUTFEncoding::enUTF16LEEncoding, TyUTFScaping::utfUnescaped, Part, enc, TyUTFScaping::utfEscaped);
    };
    // The folders are split while still escaped, so an escaped slash inside a name does not become
    // a separator.
    TyArrayOfUTFUnknown folders = CyUTFUnknown::SplitFolders(p.Folders, enc, QStringLiteral("/"));
    for (QString &f : folders)
        f = plain(f);
    p.Folders = CyUTFUnknown::BuildFolders(folders, TyUTFEncoding::enUTF16LEEncoding, QStringLiteral("/"));
    p.FileName = plain(p.FileName);
    p.FileExt = plain(p.FileExt);
    p.UserName.clear();
    p.Password.clear();
    // The result is for reading only: a decoded "%23" now stands as "#", and splitting the text
    // again could give other parts.
    return CyURLSyntax::Build(p);
}

// The shell's own name of the item; raises for an item that does not exist.
QString ShellDisplayName(const QString &URL) {
    QString path = CyURLSyntax::ToPathSyntax(URL);
    const Ref<IyShellFolder> desktop = New<CyShellFolder>();
    // The root has no path to parse; an empty item list stands for the desktop itself.
    if (path == SHELL_ROOT_PATH())
        return desktop->GetDisplayNameOf(TyItemIDList(), SHELL_NAME_NORMAL);
    if (path.endsWith(u'\\'))
        path.chop(1);
    return desktop->GetDisplayNameOf(desktop->ParseDisplayName(path), SHELL_NAME_NORMAL);
}

} // namespace

QString CyURLGUI::DisplayAbsoluteURL__NO_INPUT__(const QString &URL) {
    try {
        if (CyURLSyntax::IsShellURL(URL))
            return ShellDisplayName(URL);
        if (CyURLSyntax::IsLocalURL(URL))
            return CyURLSyntax::ToPathSyntax(URL);
        if (CyURLSyntax::IsValidURLAndHierarchical(URL))
            return ReadableForm(URL);
        return CyURLSyntax::StripPassword(URL);
    } catch (const std::exception &) {
        // Any failure above ends here, such as a shell item that no longer exists.
        return u'?' + CyURLSyntax::StripPassword(URL) + u'?';
    }
}

QString CyURLGUI::DisplayAbsoluteURL__NO_INPUT__(const Ref<IyURL> &URL) {
    return URL ? DisplayAbsoluteURL__NO_INPUT__(URL->getToStr()) : QStringLiteral("???");
}
