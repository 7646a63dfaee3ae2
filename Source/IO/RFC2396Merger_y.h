#pragma once
// Resolves an absolute or relative loose reference against the strict URL of
// the referring document, in the manner of RFC 2396. Every failure reaches
// the caller.

#include "IO/URL_y.h"

struct CyRFC2396Merger {
    // AbsoluteURLStrict may be nil. A reference in path form (an absolute
    // POSIX path or a shell path) is taken as the path's URL; with a base, a
    // reference beginning with "/" is resolved against the base's host.
    static Ref<IyURL>
    MergeAbsoluteURLStrictWithAbsoluteOrRelativeURLLooseToAbsoluteURLStrict(const Ref<IyURL> &AbsoluteURLStrict,
                                                                            const QString &AbsoluteOrRelativeURLLoose);
    static Ref<IyURL> ConvertAbsoluteURLLooseToAbsoluteURLStrict(const QString &AbsoluteURLLoose);
    static bool IsAbsoluteURLLoose(const QString &AbsoluteURLLoose);
    static bool IsValidAbsoluteURLStrict(const QString &ValidAbsoluteURLStrict);
};
