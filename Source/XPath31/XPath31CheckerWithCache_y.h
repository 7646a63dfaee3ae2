#pragma once
// The process-wide cache of syntax checks: each (text, entry rule, whether the
// text is written as XML) is parsed
// once and its answer and steps handed to every later caller. The UI thread
// and the view-synchronisation thread share it, so finding or inserting an
// item and an item's first check run under locks; a least-recently-used
// bound keeps it from growing without end. Errors and steps handed out stay
// valid after their item is evicted.

#include "Collections/Fast/FastDictionary_y.h"
#include "XPath31/XPath31Checker_y.h"

#include <mutex>

#include <list>

class IyXPath31CheckerWithCacheItem : public virtual IyObject {
public:
    virtual bool Check(const QString &ReasonDoc, const QString &ReasonID, Ref<IyXMLErr> &XPath31Err,
                       TyXPath31Steps &XPath31Steps) = 0;
    virtual QString getXPath31() = 0;
};

class CyXPath31CheckerWithCacheItem : public CyObject, public virtual IyXPath31CheckerWithCacheItem {
public:
    CyXPath31CheckerWithCacheItem(const QString &XPath31, TyXPath31ParserRule XPath31ParserRule, bool FromXML = false);

    bool Check(const QString &ReasonDoc, const QString &ReasonID, Ref<IyXMLErr> &XPath31Err,
               TyXPath31Steps &XPath31Steps) override;
    QString getXPath31() override { return _XPath31; }
    // Items order by their texts (ordinal); other objects by identity.
    Int64 CompareToObject(const Ref<IyObject> &O) override;

    TyXPath31ParserRule getXPath31ParserRule() const { return _XPath31ParserRule; }
    // The number of parses this item made (one, or none yet).
    int32_t getParseCount() const { return _ParseCount; }

private:
    friend class CyXPath31CheckerWithCache;
    QString _XPath31;
    Ref<IyXPath31Checker> _XPath31Checker;
    Ref<IyXMLErr> _XPath31Err;
    TyXPath31ParserRule _XPath31ParserRule;
    bool _FromXML;
    std::mutex _Lock;
    int32_t _ParseCount = 0;
    std::list<CyXPath31CheckerWithCacheItem *>::iterator _Use;
};

// FromXML: the text is an XML attribute value or element text as typed, in
// which "&lt;", "&quot;" and the like stand for their characters; a plain
// XPath text (an XPath document, a field) reads them as written.
class IyXPath31CheckerWithCache : public virtual IyObject {
public:
    virtual bool Check(const QString &ReasonDoc, const QString &ReasonID, const QString &XPath31,
                       TyXPath31ParserRule XPath31ParserRule, Ref<IyXMLErr> &XPath31Err, bool FromXML = false) = 0;
    virtual bool Check(const QString &ReasonDoc, const QString &ReasonID, const QString &XPath31,
                       TyXPath31ParserRule XPath31ParserRule, Ref<IyXMLErr> &XPath31Err, TyXPath31Steps &XPath31Steps,
                       bool FromXML = false) = 0;
};

// Items kept before the least recently used ones are dropped.
constexpr int32_t XPath31CheckerCacheCapacity = 4096;

class CyXPath31CheckerWithCache : public CyObject, public virtual IyXPath31CheckerWithCache {
public:
    explicit CyXPath31CheckerWithCache(int32_t Capacity = XPath31CheckerCacheCapacity);
    ~CyXPath31CheckerWithCache() override;

    bool Check(const QString &ReasonDoc, const QString &ReasonID, const QString &XPath31,
               TyXPath31ParserRule XPath31ParserRule, Ref<IyXMLErr> &XPath31Err, bool FromXML = false) override;
    bool Check(const QString &ReasonDoc, const QString &ReasonID, const QString &XPath31,
               TyXPath31ParserRule XPath31ParserRule, Ref<IyXMLErr> &XPath31Err, TyXPath31Steps &XPath31Steps,
               bool FromXML = false) override;

    // The item of a text and rule (found or inserted), marked as used last.
    Ref<CyXPath31CheckerWithCacheItem> FindOrInsert(const QString &XPath31, TyXPath31ParserRule XPath31ParserRule,
                                                    bool FromXML = false);
    int32_t getCount();

private:
    std::mutex _Lock;
    int32_t _Capacity;
    // By origin (plain XPath, then XML) and entry rule.
    Ref<IyFastObjectDictionary<IyXPath31CheckerWithCacheItem>> _Cache[2][XPath31ParserRuleCount];
    // Most recently used first; the items are held by the dictionaries.
    std::list<CyXPath31CheckerWithCacheItem *> _Uses;
};

// The process-wide cache, made on the first call (thread-safely).
Ref<IyXPath31CheckerWithCache> XPath31CheckerWithCache();
