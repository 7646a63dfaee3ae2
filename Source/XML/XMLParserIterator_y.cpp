/*
 * Walks the tokens of a document held as lines, forward or backward. Fill runs the tokenizer over
 * the whole of line _Line and keeps the tokens in parallel lists, into which _Offset is the index.
 * Next and Prev step the offset, fill a neighbouring line when the offset leaves the lists, and
 * build a new item from them. A null _Item means the walk is over. The constructors put _Offset
 * one step short of the wanted token and then take that step, so starting and walking share the
 * code that crosses lines.
 */
#include "XML/XMLParserIterator_y.h"

#include "Collections/Assert_y.h"
#include "XML/XMLParser_xT.h"

CyXMLParserIteratorLine::CyXMLParserIteratorLine(const Ref<IxTextItems> &TextItems)
    : _ItemLinepos0List(New<CyFastIntegerList>()), _ItemLinepos1List(New<CyFastIntegerList>()),
      _ItemParserDeltaUpList(New<CyFastBooleanList>()), _ItemParserDeltaDownList(New<CyFastBooleanList>()),
      _ItemParserExtra0List(New<CyFastBooleanList>()), _ItemParserGroup0List(New<CyFastIntegerList>()),
      _ItemParserSymbol0List(New<CyFastIntegerList>()), _TextItems(TextItems), _XMLParser(New<TxXMLParser>()) {}

// Replaces the lists with the tokens of line _Line, which must lie between 1 and LineCount().
// First has already read a token when it returns, so the loop stores before it calls Next.
void CyXMLParserIteratorLine::Fill() {
    for (const Ref<IyFastIntegerList> &l :
         {_ItemLinepos0List, _ItemLinepos1List, _ItemParserGroup0List, _ItemParserSymbol0List})
        l->Clear(0);
    for (const Ref<IyFastBooleanList> &l : {_ItemParserDeltaUpList, _ItemParserDeltaDownList, _ItemParserExtra0List})
        l->Clear(0);
    const PxItem item = _TextItems->getItems(_Line);
    const TyLineUnits units(item->TextUTF16);
    // The parser keeps this pointer and reads on from it with each Next, so the text must stay
    // valid until the loop ends.
    const char16_t *text = units.P;
    // Only the last line counts as the end of the document: markup left open there gets its
    // missing closes, while on earlier lines it stays open for the line below.
    for (_XMLParser->First(text, _Line == LineCount(), item->getStackG(), item->getStackS()); !_XMLParser->getIsDone();
         _XMLParser->Next()) {
        _ItemLinepos0List->InsertAtEnd(_XMLParser->getOffset0());
        _ItemLinepos1List->InsertAtEnd(_XMLParser->getOffset1());
        _ItemParserDeltaUpList->InsertAtEnd(_XMLParser->getDeltaUp());
        _ItemParserDeltaDownList->InsertAtEnd(_XMLParser->getDeltaDown());
        _ItemParserExtra0List->InsertAtEnd(_XMLParser->getExtra0());
        _ItemParserGroup0List->InsertAtEnd(_XMLParser->getGroup0());
        _ItemParserSymbol0List->InsertAtEnd(_XMLParser->getSymbol0());
    }
}

TyXMLParserIteratorToken CyXMLParserIteratorLine::Token(int32_t Offset) {
    TyXMLParserIteratorToken t;
    t.Line = _Line;
    t.Linepos0 = _ItemLinepos0List->getValues(Offset);
    t.Linepos1 = _ItemLinepos1List->getValues(Offset);
    t.ParserDeltaUp = _ItemParserDeltaUpList->getValues(Offset);
    t.ParserDeltaDown = _ItemParserDeltaDownList->getValues(Offset);
    t.ParserExtra0 = _ItemParserExtra0List->getValues(Offset);
    t.ParserGroup0 = _ItemParserGroup0List->getValues(Offset);
    t.ParserSymbol0 = _ItemParserSymbol0List->getValues(Offset);
    return t;
}

namespace {

// The item gets copies of the numbers, so one that a caller still holds does not change when Fill
// clears the lists for another line.
template <class Item> Ref<Item> MakeItem(const TyXMLParserIteratorToken &T) {
    return New<CyXMLParserIteratorItemOf<Item>>(T.Line, T.Linepos0, T.Linepos1, T.ParserDeltaUp, T.ParserDeltaDown,
                                                T.ParserExtra0, T.ParserGroup0, T.ParserSymbol0);
}

} // namespace

// --- forward ---------------------------------------------------------------------------------

CyXMLParserNextIterator::CyXMLParserNextIterator(const Ref<IxTextItems> &TextItems, int32_t Line, int32_t Linepos1,
                                                 TyXMLParserIteratorNextCompare Compare)
    : CyXMLParserIteratorLine(TextItems) {
    _Line = Line;
    Fill();
    _Offset = Linepos1Offset__OBSOLETE__NOT_YET_TESTED__(Linepos1, Compare) - 1;
    Next();
}

CyXMLParserNextIterator::CyXMLParserNextIterator(const Ref<IxTextItems> &TextItems)
    : CyXMLParserIteratorLine(TextItems) {
    if (LineCount() == 0)
        return;
    _Line = 1;
    Fill();
    _Offset = -1;
    Next();
}

// Index of the token to start on. With end columns 4, 9 and 12 and Linepos1 = 9, cmp_NEXT_First
// gives 1 and cmp_NEXT_FirstAfter gives 2.
int32_t CyXMLParserNextIterator::Linepos1Offset__OBSOLETE__NOT_YET_TESTED__(int32_t Linepos1,
                                                                            TyXMLParserIteratorNextCompare Compare) {
    const int32_t n = Count();
    switch (Compare) {
    case TyXMLParserIteratorNextCompare::cmp_NEXT_LastBefore_NOT_YET_TESTED_:
        for (int32_t i = n - 1; i >= 0; --i)
            if (_ItemLinepos1List->getValues(i) < Linepos1)
                return i;
        AssertionFailure("XMLParserIterator_y", __LINE__);
    case TyXMLParserIteratorNextCompare::cmp_NEXT_First:
        for (int32_t i = 0; i < n; ++i)
            if (_ItemLinepos1List->getValues(i) >= Linepos1)
                return i;
        return 0;
    case TyXMLParserIteratorNextCompare::cmp_NEXT_Last_NOT_YET_TESTED_:
        for (int32_t i = n - 1; i >= 0; --i)
            if (_ItemLinepos1List->getValues(i) <= Linepos1)
                return i;
        AssertionFailure("XMLParserIterator_y", __LINE__);
    case TyXMLParserIteratorNextCompare::cmp_NEXT_FirstAfter:
        for (int32_t i = 0; i < n; ++i)
            if (_ItemLinepos1List->getValues(i) > Linepos1)
                return i;
        // No token ends after the column; returning the count makes the constructor's Next go on
        // to the following line.
        return n;
    }
    CyShouldNeverHappenException();
}

void CyXMLParserNextIterator::Next() {
    ++_Offset;
    // This is a loop because a line may have no tokens. At the end of the document _Line and the
    // lists stay as they are, so a further call again finds no item.
    while (_Offset >= Count()) {
        if (_Line >= LineCount()) {
            _Item = nullptr;
            return;
        }
        ++_Line;
        Fill();
        _Offset = 0;
    }
    _Item = MakeItem<IyXMLParserNextIteratorItem>(Token(_Offset));
}

// --- backward --------------------------------------------------------------------------------

CyXMLParserPrevIterator::CyXMLParserPrevIterator(const Ref<IxTextItems> &TextItems, int32_t Line, int32_t Linepos0,
                                                 TyXMLParserIteratorPrevCompare Compare)
    : CyXMLParserIteratorLine(TextItems) {
    _Line = Line;
    Fill();
    // Prev begins by subtracting one. A result of -1 becomes 0 here and -1 again there, which
    // leads to the line before.
    _Offset = Linepos0Offset__OBSOLETE__NOT_YET_TESTED__(Linepos0, Compare) + 1;
    Prev();
}

CyXMLParserPrevIterator::CyXMLParserPrevIterator(const Ref<IxTextItems> &TextItems)
    : CyXMLParserIteratorLine(TextItems) {
    if (LineCount() == 0)
        return;
    _Line = LineCount();
    Fill();
    _Offset = Count();
    Prev();
}

// With start columns 0, 4 and 9 and Linepos0 = 4, the LastBefore case gives 0, First and Last give
// 1, and FirstAfter gives 2.
int32_t CyXMLParserPrevIterator::Linepos0Offset__OBSOLETE__NOT_YET_TESTED__(int32_t Linepos0,
                                                                            TyXMLParserIteratorPrevCompare Compare) {
    const int32_t n = Count();
    switch (Compare) {
    case TyXMLParserIteratorPrevCompare::cmp_PREV_LastBefore_NOT_YET_TESTED_:
        for (int32_t i = n - 1; i >= 0; --i)
            if (_ItemLinepos0List->getValues(i) < Linepos0)
                return i;
        AssertionFailure("XMLParserIterator_y", __LINE__);
    case TyXMLParserIteratorPrevCompare::cmp_PREV_First_NOT_YET_TESTED_:
        for (int32_t i = 0; i < n; ++i)
            if (_ItemLinepos0List->getValues(i) >= Linepos0)
                return i;
        AssertionFailure("XMLParserIterator_y", __LINE__);
    case TyXMLParserIteratorPrevCompare::cmp_PREV_Last_NOT_YET_TESTED_:
        for (int32_t i = n - 1; i >= 0; --i)
            if (_ItemLinepos0List->getValues(i) <= Linepos0)
                return i;
        // A line that has tokens is expected to have one starting at or before the column, so only
        // a line without tokens may come this far.
        yAssert(n == 0, "XMLParserIterator_y", __LINE__);
        return -1;
    case TyXMLParserIteratorPrevCompare::cmp_PREV_FirstAfter_NOT_YET_TESTED_:
        for (int32_t i = 0; i < n; ++i)
            if (_ItemLinepos0List->getValues(i) > Linepos0)
                return i;
        AssertionFailure("XMLParserIterator_y", __LINE__);
    }
    CyShouldNeverHappenException();
}

void CyXMLParserPrevIterator::Prev() {
    --_Offset;
    while (_Offset < 0) {
        if (_Line <= 1) {
            _Item = nullptr;
            return;
        }
        --_Line;
        Fill();
        // A line without tokens gives -1, and the loop goes on to the one before it.
        _Offset = Count() - 1;
    }
    _Item = MakeItem<IyXMLParserPrevIteratorItem>(Token(_Offset));
}
