#include "XPath31/XPath31CheckerWithCache_y.h"

CyXPath31CheckerWithCacheItem::CyXPath31CheckerWithCacheItem(const QString &XPath31,
                                                             TyXPath31ParserRule XPath31ParserRule, bool FromXML)
    : _XPath31(XPath31), _XPath31ParserRule(XPath31ParserRule), _FromXML(FromXML) {}

Int64 CyXPath31CheckerWithCacheItem::CompareToObject(const Ref<IyObject> &O) {
    if (auto *other = dynamic_cast<CyXPath31CheckerWithCacheItem *>(O.get()))
        return yString::CompareTo(_XPath31, other->_XPath31);
    return CyObject::CompareToObject(O);
}

bool CyXPath31CheckerWithCacheItem::Check(const QString &ReasonDoc, const QString &ReasonID, Ref<IyXMLErr> &XPath31Err,
                                          TyXPath31Steps &XPath31Steps) {
    Ref<IyXMLErr> stored;
    Ref<IyXPath31Checker> checker;
    {
        // The first caller parses; a second thread asking at the same time
        // waits for that answer instead of parsing again.
        std::lock_guard<std::mutex> lock(_Lock);
        if (!_XPath31Checker) {
            auto made = New<CyXPath31Checker>(_XPath31, _XPath31ParserRule, _FromXML);
            Ref<IyXMLErr> err;
            made->Check(QString(), QString(), err);
            ++_ParseCount;
            _XPath31Err = err;
            _XPath31Checker = made;
        }
        stored = _XPath31Err;
        checker = _XPath31Checker;
    }
    XPath31Steps = checker->getXPath31Steps();
    if (stored) {
        XPath31Err = CreateXMLErr(stored->getLocation(), stored->getReason(), ReasonDoc, ReasonID,
                                  stored->getSeverity());
        return false;
    }
    XPath31Err = nullptr;
    return true;
}

CyXPath31CheckerWithCache::CyXPath31CheckerWithCache(int32_t Capacity) : _Capacity(std::max(Capacity, 1)) {
    for (auto &byRule : _Cache)
        for (auto &dictionary : byRule)
            dictionary = New<CyFastObjectDictionary<IyXPath31CheckerWithCacheItem>>();
}

CyXPath31CheckerWithCache::~CyXPath31CheckerWithCache() = default;

Ref<CyXPath31CheckerWithCacheItem>
CyXPath31CheckerWithCache::FindOrInsert(const QString &XPath31, TyXPath31ParserRule XPath31ParserRule, bool FromXML) {
    auto probe = New<CyXPath31CheckerWithCacheItem>(XPath31, XPath31ParserRule, FromXML);
    std::lock_guard<std::mutex> lock(_Lock);
    const auto &dictionary = _Cache[FromXML][int(XPath31ParserRule)];
    int32_t where;
    if (dictionary->Find(probe, where)) {
        Ref<CyXPath31CheckerWithCacheItem> item = dictionary->getItems(where).as<CyXPath31CheckerWithCacheItem>();
        _Uses.splice(_Uses.begin(), _Uses, item->_Use);
        return item;
    }
    dictionary->Insert(probe, where);
    _Uses.push_front(probe.get());
    probe->_Use = _Uses.begin();
    while (int32_t(_Uses.size()) > _Capacity) {
        // Dropping an item only drops the cache's reference: callers that
        // hold it, its errors or its steps keep them.
        CyXPath31CheckerWithCacheItem *oldest = _Uses.back();
        _Uses.pop_back();
        _Cache[oldest->_FromXML][int(oldest->_XPath31ParserRule)]->Remove(Ref<IyXPath31CheckerWithCacheItem>(oldest));
    }
    return probe;
}

int32_t CyXPath31CheckerWithCache::getCount() {
    std::lock_guard<std::mutex> lock(_Lock);
    return int32_t(_Uses.size());
}

bool CyXPath31CheckerWithCache::Check(const QString &ReasonDoc, const QString &ReasonID, const QString &XPath31,
                                      TyXPath31ParserRule XPath31ParserRule, Ref<IyXMLErr> &XPath31Err,
                                      TyXPath31Steps &XPath31Steps, bool FromXML) {
    return FindOrInsert(XPath31, XPath31ParserRule, FromXML)->Check(ReasonDoc, ReasonID, XPath31Err, XPath31Steps);
}

bool CyXPath31CheckerWithCache::Check(const QString &ReasonDoc, const QString &ReasonID, const QString &XPath31,
                                      TyXPath31ParserRule XPath31ParserRule, Ref<IyXMLErr> &XPath31Err, bool FromXML) {
    TyXPath31Steps steps;
    return Check(ReasonDoc, ReasonID, XPath31, XPath31ParserRule, XPath31Err, steps, FromXML);
}

Ref<IyXPath31CheckerWithCache> XPath31CheckerWithCache() {
    // Made on first use and kept to the end of the process: threads may ask it
    // until exit, so no static destructor releases it under them.
    static IyXPath31CheckerWithCache *const Cache = [] {
        Ref<CyXPath31CheckerWithCache> made = New<CyXPath31CheckerWithCache>();
        return static_cast<IyXPath31CheckerWithCache *>(made.detach());
    }();
    return Ref<IyXPath31CheckerWithCache>(Cache);
}
