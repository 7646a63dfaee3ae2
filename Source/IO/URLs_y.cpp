/*
 * Keeps paths and URLs in dictionaries that both classes fill through Insert, whichever
 * constructor is used. An index is therefore a position in sort order, not in order of arrival,
 * and an insertion or removal may shift it. The indexed getters check their bounds first, while
 * the text builders walk the dictionary directly.
 */
#include "IO/URLs_y.h"

#include "Collections/Exception_y.h"
#include "Collections/ResourceStrings_y.h"

namespace {

// With Count 3 the indexes 0 to 2 pass, while -1 and 3 raise; an empty list refuses every index.
void CheckIndex(int32_t Index, int32_t Count) {
    if (Index < 0 || Index >= Count)
        throw QuintleException(RESOURCE_STRING("URLs_y", "List index out of bounds (%d)."), {TyVarRec(Index)});
}

} // namespace

CyPaths::CyPaths() : _Paths(New<CyFastObjectDictionary<IyPath>>()) {}

CyPaths::CyPaths(const TyArrayOfString &Paths) : CyPaths() {
    for (const QString &p : Paths)
        Add(New<CyPath>(p));
}

void CyPaths::Add(const Ref<IyPath> &Path) { _Paths->Insert(Path); }

// getPaths does the bounds check; each call makes a new local URL value.
Ref<IyLocalURL> CyPaths::getLocalURLs(int32_t Index) { return New<CyLocalURL>(getPaths(Index)); }

Ref<IyPath> CyPaths::getPaths(int32_t Index) {
    CheckIndex(Index, _Paths->getCount());
    return _Paths->getItems(Index);
}

QString CyPaths::getToStr() {
    QString r;
    const int32_t n = _Paths->getCount();
    for (int32_t i = 0; i < n; ++i) {
        if (i > 0)
            r += u' ';
        r += u'"' + _Paths->getItems(i)->getToStr() + u'"';
    }
    return r;
}

// ---------------------------------------------------------------------------

CyURLs::CyURLs() : _URLs(New<CyFastObjectDictionary<IyURL>>()) {}

CyURLs::CyURLs(const Ref<IyPaths> &Paths) : CyURLs() {
    const int32_t n = Paths->getCount();
    for (int32_t i = 0; i < n; ++i)
        Insert(Paths->getLocalURLs(i)->getAsURL());
}

CyURLs::CyURLs(const Ref<IyURL> &URL) : CyURLs() { Insert(URL); }

CyURLs::CyURLs(const QString &URL) : CyURLs() { Insert(New<CyURL>(URL)); }

// Each text passes the checking constructor, so one invalid text raises and no set is made.
CyURLs::CyURLs(const TyArrayOfString &URLs) : CyURLs() {
    for (const QString &u : URLs)
        Insert(New<CyURL>(u));
}

void CyURLs::Insert(const Ref<IyURL> &URL) { _URLs->Insert(URL); }

void CyURLs::Remove(const Ref<IyURL> &URL) { _URLs->Remove(URL); }

bool CyURLs::Find(const Ref<IyURL> &URL) { return _URLs->Find(URL); }

bool CyURLs::Find(const Ref<IyURL> &URL, int32_t &Where) { return _URLs->Find(URL, Where); }

Ref<IyURL> CyURLs::getURLs(int32_t Index) {
    CheckIndex(Index, _URLs->getCount());
    return _URLs->getItems(Index);
}

QString CyURLs::getText(const QString &Separator) {
    QString r;
    const int32_t n = _URLs->getCount();
    for (int32_t i = 0; i < n; ++i) {
        // Separators go only between items: three URLs get two, one URL gets none.
        if (i > 0)
            r += Separator;
        r += _URLs->getItems(i)->getToStr();
    }
    return r;
}
