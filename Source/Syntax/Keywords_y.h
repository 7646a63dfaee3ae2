#pragma once
// Keyword groups of the simple language grammars (CSS, HTML, Java, ...):
// sorted, duplicate-free word lists that the grammar's contexts attach by ID.
// The grammar owns the records; the objects handed out while it is built are
// views that reach a record through the grammar's table and the record's ID.

#include "Collections/Fast/FastList_y.h"
#include "Collections/Quintle_y.h"

#include <memory>
#include <vector>

// A table of a grammar, shared with the parsers made from it. A parser keeps
// the table as it was when the parser was made: a change after that writes
// into a fresh copy, so a running parser never sees a table move under it.
template <class T> class TyGrammarArray {
public:
    TyGrammarArray() : _Array(std::make_shared<std::vector<T>>()) {}
    const std::vector<T> &get() const { return *_Array; }
    std::vector<T> &getForWrite() {
        if (_Array.use_count() > 1)
            _Array = std::make_shared<std::vector<T>>(*_Array);
        return *_Array;
    }
    std::shared_ptr<const std::vector<T>> Share() const { return _Array; }

private:
    std::shared_ptr<std::vector<T>> _Array;
};

struct TyKeywordGroup {
    int32_t ID = 0;
    TyArrayOfString Keywords; // sorted ordinally, no duplicates
};
using TyArrayOfKeywordGroup = std::vector<TyKeywordGroup>;
using PyArrayOfKeywordGroup = TyGrammarArray<TyKeywordGroup> *;
using PyArrayOfString = const TyArrayOfString *;

// The sorted search of the grammar's word lists: ordinal, case-sensitive.
// Where receives the index found, or the index at which Keyword belongs.
bool KeywordFind(const TyArrayOfString &Keywords, const QString &Keyword, int32_t &Where);
// The lower-case form used by contexts whose keywords ignore case (ICU, root
// locale).
QString KeywordToLower(const QString &Keyword);

class IyKeywordGroup : public virtual IyObject {
public:
    // Inserts at the sorted place; a word already there is ignored.
    virtual void Add(const QString &Keyword) = 0;
    virtual bool Find(const QString &Keyword, int32_t &Where) = 0;
    virtual int32_t getID() = 0;
};

// Lives only while its grammar is built.
class CyKeywordGroup : public CyObject, public virtual IyKeywordGroup {
public:
    CyKeywordGroup(PyArrayOfKeywordGroup KeywordGroups, int32_t ID) : _KeywordGroups(KeywordGroups), _ID(ID) {}
    void Add(const QString &Keyword) override;
    bool Find(const QString &Keyword, int32_t &Where) override;
    int32_t getID() override { return _ID; }

private:
    PyArrayOfKeywordGroup _KeywordGroups;
    int32_t _ID;
};
