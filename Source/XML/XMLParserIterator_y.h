#pragma once
// Token iterators over the editor's lines: forward or backward across line
// boundaries from a line and column. Each line is tokenized on its own from
// the tokenizer state its record keeps for the line's start, so a walk costs
// only the lines it visits. The document must not change during a walk.

#include "Collections/Fast/FastList_y.h"
#include "Text/TextItems_xI.h"
#include "XML/XMLParser_xI.h"

// How the forward iterator picks its first token by a column (compared with
// the tokens' end columns).
enum class TyXMLParserIteratorNextCompare {
    cmp_NEXT_LastBefore_NOT_YET_TESTED_,
    cmp_NEXT_First,
    cmp_NEXT_Last_NOT_YET_TESTED_,
    cmp_NEXT_FirstAfter
};

// How the backward iterator picks its first token (compared with the tokens'
// start columns).
enum class TyXMLParserIteratorPrevCompare {
    cmp_PREV_LastBefore_NOT_YET_TESTED_,
    cmp_PREV_First_NOT_YET_TESTED_,
    cmp_PREV_Last_NOT_YET_TESTED_,
    cmp_PREV_FirstAfter_NOT_YET_TESTED_
};

// One token: its line, first column, column after its end, depth flags, group
// and symbol (missing bit included).
class IyXMLParserNextIteratorItem : public virtual IyObject {
public:
    virtual int32_t getLine() = 0;
    virtual int32_t getLinepos0() = 0;
    virtual int32_t getLinepos1() = 0;
    virtual bool getParserDeltaUp() = 0;
    virtual bool getParserDeltaDown() = 0;
    virtual bool getParserExtra0() = 0;
    virtual int32_t getParserGroup0() = 0;
    virtual QString getParserGroup0AsString() = 0;
    virtual int32_t getParserSymbol0() = 0;
    virtual QString getParserSymbol0AsString() = 0;
};

class IyXMLParserPrevIteratorItem : public virtual IyObject {
public:
    virtual int32_t getLine() = 0;
    virtual int32_t getLinepos0() = 0;
    virtual int32_t getLinepos1() = 0;
    virtual bool getParserDeltaUp() = 0;
    virtual bool getParserDeltaDown() = 0;
    virtual bool getParserExtra0() = 0;
    virtual int32_t getParserGroup0() = 0;
    virtual QString getParserGroup0AsString() = 0;
    virtual int32_t getParserSymbol0() = 0;
    virtual QString getParserSymbol0AsString() = 0;
};

// The value both item classes hold.
struct TyXMLParserIteratorToken {
    int32_t Line = 0;
    int32_t Linepos0 = 0;
    int32_t Linepos1 = 0;
    bool ParserDeltaUp = false;
    bool ParserDeltaDown = false;
    bool ParserExtra0 = false;
    int32_t ParserGroup0 = 0;
    int32_t ParserSymbol0 = 0;
};

template <class I> class CyXMLParserIteratorItemOf : public CyObject, public virtual I {
public:
    CyXMLParserIteratorItemOf(int32_t Line, int32_t Linepos0, int32_t Linepos1, bool ParserDeltaUp,
                              bool ParserDeltaDown, bool ParserExtra0, int32_t ParserGroup0, int32_t ParserSymbol0)
        : _Line(Line), _Linepos0(Linepos0), _Linepos1(Linepos1), _ParserDeltaUp(ParserDeltaUp),
          _ParserDeltaDown(ParserDeltaDown), _ParserExtra0(ParserExtra0), _ParserGroup0(ParserGroup0),
          _ParserSymbol0(ParserSymbol0) {}
    int32_t getLine() override { return _Line; }
    int32_t getLinepos0() override { return _Linepos0; }
    int32_t getLinepos1() override { return _Linepos1; }
    bool getParserDeltaUp() override { return _ParserDeltaUp; }
    bool getParserDeltaDown() override { return _ParserDeltaDown; }
    bool getParserExtra0() override { return _ParserExtra0; }
    int32_t getParserGroup0() override { return _ParserGroup0; }
    QString getParserGroup0AsString() override { return XMLParserGroupToStr(_ParserGroup0); }
    int32_t getParserSymbol0() override { return _ParserSymbol0; }
    QString getParserSymbol0AsString() override { return XMLParserSymbolToStr(_ParserSymbol0); }

private:
    const int32_t _Line, _Linepos0, _Linepos1;
    const bool _ParserDeltaUp, _ParserDeltaDown, _ParserExtra0;
    const int32_t _ParserGroup0, _ParserSymbol0;
};

using CyXMLParserNextIteratorItem = CyXMLParserIteratorItemOf<IyXMLParserNextIteratorItem>;
using CyXMLParserPrevIteratorItem = CyXMLParserIteratorItemOf<IyXMLParserPrevIteratorItem>;

class IyXMLParserNextIterator : public virtual IyObject {
public:
    virtual void Next() = 0;
    virtual bool getIsDone() = 0;
    virtual Ref<IyXMLParserNextIteratorItem> getItem() = 0;
};

class IyXMLParserPrevIterator : public virtual IyObject {
public:
    virtual void Prev() = 0;
    virtual bool getIsDone() = 0;
    virtual Ref<IyXMLParserPrevIteratorItem> getItem() = 0;
};

// The tokens of the current line in parallel lists, and the line's filling.
class CyXMLParserIteratorLine : public CyObject {
public:
    explicit CyXMLParserIteratorLine(const Ref<IxTextItems> &TextItems);

protected:
    // Tokenizes the current line from its record's starting state.
    void Fill();
    int32_t Count() { return _ItemLinepos0List->getCount(); }
    TyXMLParserIteratorToken Token(int32_t Offset);
    int32_t LineCount() { return int32_t(_TextItems->getCount()); }

    Ref<IyFastIntegerList> _ItemLinepos0List;
    Ref<IyFastIntegerList> _ItemLinepos1List;
    Ref<IyFastBooleanList> _ItemParserDeltaUpList;
    Ref<IyFastBooleanList> _ItemParserDeltaDownList;
    Ref<IyFastBooleanList> _ItemParserExtra0List;
    Ref<IyFastIntegerList> _ItemParserGroup0List;
    Ref<IyFastIntegerList> _ItemParserSymbol0List;
    int32_t _Line = 0;
    int32_t _Offset = 0;
    Ref<IxTextItems> _TextItems;
    Ref<IxXMLParser> _XMLParser;
};

class CyXMLParserNextIterator : public CyXMLParserIteratorLine, public virtual IyXMLParserNextIterator {
public:
    // On the token that Compare picks for the column Linepos1 of Line.
    CyXMLParserNextIterator(const Ref<IxTextItems> &TextItems, int32_t Line, int32_t Linepos1,
                            TyXMLParserIteratorNextCompare Compare);
    // On the first token of the document.
    explicit CyXMLParserNextIterator(const Ref<IxTextItems> &TextItems);

    void Next() override;
    bool getIsDone() override { return !_Item; }
    Ref<IyXMLParserNextIteratorItem> getItem() override { return _Item; }

private:
    int32_t Linepos1Offset__OBSOLETE__NOT_YET_TESTED__(int32_t Linepos1, TyXMLParserIteratorNextCompare Compare);

    Ref<IyXMLParserNextIteratorItem> _Item;
};

class CyXMLParserPrevIterator : public CyXMLParserIteratorLine, public virtual IyXMLParserPrevIterator {
public:
    // On the token that Compare picks for the column Linepos0 of Line.
    CyXMLParserPrevIterator(const Ref<IxTextItems> &TextItems, int32_t Line, int32_t Linepos0,
                            TyXMLParserIteratorPrevCompare Compare);
    // On the last token of the document.
    explicit CyXMLParserPrevIterator(const Ref<IxTextItems> &TextItems);

    void Prev() override;
    bool getIsDone() override { return !_Item; }
    Ref<IyXMLParserPrevIteratorItem> getItem() override { return _Item; }

private:
    int32_t Linepos0Offset__OBSOLETE__NOT_YET_TESTED__(int32_t Linepos0, TyXMLParserIteratorPrevCompare Compare);

    Ref<IyXMLParserPrevIteratorItem> _Item;
};
