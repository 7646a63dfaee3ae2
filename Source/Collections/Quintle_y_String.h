#pragma once
// Static string and number helpers and the boxed text. Included by Quintle_y.h.
// (Skeleton: the full set of helpers is filled in with the string helpers.)

struct yString {
    static Int64 CompareTo(const QString &V1, const QString &V2);
    static QString Format(const QString &FormatStr, const TyArgs &Args);
};
