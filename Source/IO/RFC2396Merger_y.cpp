/*
 * Resolves a reference, absolute or relative, against a base URL and gives a strict URL value. The
 * cases are tried in a fixed order: path, absolute URL, blank text, repeated scheme, then the
 * relative forms from "//" down to a bare name. The relative forms put leading parts of the base
 * in front of the reference and let the loose conversion finish the work.
 */
#include "IO/RFC2396Merger_y.h"

#include "Collections/Exception_y.h"
#include "Collections/ResourceStrings_y.h"
#include "IO/PathSyntax_y.h"
#include "IO/URLSyntax_y.h"
#include "IO/XMLLooseURL_y.h"

namespace {

[[noreturn]] void RaiseNotValid(const QString &Text) {
    // The password is stripped so that it does not end up in the message.
    throw QuintleException(RESOURCE_STRING("RFC2396Merger_y", "The URL is not valid (%s)."),
                           {TyVarRec(CyURLSyntax::StripPassword(Text))});
}

// The text before the first ":" or "/" (the whole text when there is neither).
QString SchemeOf(const QString &Text, qsizetype &Stop) {
    Stop = 0;
    // Stopping at "/" as well keeps a colon further on from making a scheme: "a/b:c" is a relative
    // path.
    while (Stop < Text.size() && Text[Stop] != u':' && Text[Stop] != u'/')
        ++Stop;
    return Text.left(Stop);
}

} // namespace

bool CyRFC2396Merger::IsAbsoluteURLLoose(const QString &AbsoluteURLLoose) {
    return CyURLSyntax::IsAbsoluteURL(AbsoluteURLLoose);
}

bool CyRFC2396Merger::IsValidAbsoluteURLStrict(const QString &ValidAbsoluteURLStrict) {
    return CyURLSyntax::IsValidURL(ValidAbsoluteURLStrict);
}

Ref<IyURL> CyRFC2396Merger::ConvertAbsoluteURLLooseToAbsoluteURLStrict(const QString &AbsoluteURLLoose) {
    return New<CyURL>(LooseURLToStrictURL(AbsoluteURLLoose));
}

Ref<IyURL> CyRFC2396Merger::MergeAbsoluteURLStrictWithAbsoluteOrRelativeURLLooseToAbsoluteURLStrict(
    const Ref<IyURL> &AbsoluteURLStrict, const QString &AbsoluteOrRelativeURLLoose) {
    using enum TyURLPart;
    const Ref<IyURL> &base = AbsoluteURLStrict;
    const QString &ref = AbsoluteOrRelativeURLLoose;
    const bool baseUsable = base && !CyURLSyntax::IsURN(base);

    // A path is converted to its URL before the URL is judged. "/x" is both
    // a POSIX path and an RFC 2396 absolute-path reference: with a base to
    // resolve against it is the latter.
    if (CyPathSyntax::IsShellPath(ref) || (CyPathSyntax::IsLocalPath(ref) && !baseUsable))
        return New<CyURL>(CyPathSyntax::ToURLSyntax(ref));

    if (IsAbsoluteURLLoose(ref))
        return ConvertAbsoluteURLLooseToAbsoluteURLStrict(ref);

    // Tested before baseUsable, so a URN base is returned as well; only a missing base is an
    // error.
    if (yString::IsWhitespace(ref)) {
        if (!base)
            RaiseNotValid(QString());
        return base;
    }
    if (!baseUsable)
        RaiseNotValid(ref);

    qsizetype stop = 0;
    const QString refScheme = SchemeOf(ref, stop);
    // A reference may repeat the base's own scheme: with an "http" base, "http:c.html" goes round
    // again as "c.html". Another scheme, compared case-sensitively, has no base to resolve against
    // and raises.
    if (stop < ref.size() && ref[stop] == u':') {
        qsizetype baseStop = 0;
        if (refScheme != SchemeOf(base->getToStr(), baseStop))
            RaiseNotValid(ref);
        return MergeAbsoluteURLStrictWithAbsoluteOrRelativeURLLooseToAbsoluteURLStrict(base, ref.mid(stop + 1));
    }

    if (ref.startsWith(u"//"))
        return ConvertAbsoluteURLLooseToAbsoluteURLStrict(base->getParts({urlProtocol}) + ref.mid(2));
    const TyURLParts authority{urlProtocol, urlUserName, urlPassword, urlHostName, urlPortNr};
    if (ref.startsWith(u'/'))
        return ConvertAbsoluteURLLooseToAbsoluteURLStrict(base->getParts(authority) + ref);
    // The base's file name falls away: "c.html" against ".../a/b.html" lands in ".../a/c.html".
    return ConvertAbsoluteURLLooseToAbsoluteURLStrict(base->getParts(authority + urlFolders) + ref);
}
