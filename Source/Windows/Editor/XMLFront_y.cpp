#include "Windows/Editor/XMLFront_y.h"

#include "Syntax/LineColoring_y.h"
#include "XML/XMLParser_xT.h"

#include <algorithm>

namespace {
using G = TyXMLParserGroup;
using S = TyXMLParserSymbol;

void Set(TyXMLFrontPos &P, int32_t C, int32_t L) {
    P.C = C;
    P.L = L;
}
} // namespace

CyXMLFront::CyXMLFront(const Ref<IxTextItems> &TextItems, int32_t MinHead, int32_t MaxTail) {
    Parse(TextItems, MinHead, MaxTail);
}

void CyXMLFront::Parse(const Ref<IxTextItems> &TextItems, int32_t MinHead, int32_t MaxTail) {
    const int32_t count = int32_t(TextItems->getCount());
    const int32_t first = std::clamp(MinHead, 1, std::max(count, 1));
    const int32_t last = MaxTail == -1 ? count : std::min(MaxTail, count);
    const Ref<TxXMLParser> parser = New<TxXMLParser>();
    Int64 stackG = XMLParserStackGDocument, stackS = XMLParserStackSDocument;
    // The state at the first line: the one its record keeps, else carried
    // from the document's start.
    int32_t line = 1;
    if (first > 1) {
        const TxItem *item = TextItems->getItems(first);
        if (item->StackG != cNotScanned && item->StackS != cNotScanned) {
            stackG = item->StackG;
            stackS = item->StackS;
            line = first;
        }
    }
    std::vector<int32_t> open;  // indexes of the elements whose end tag is still to come
    int32_t pending = -1;       // the element whose start tag is being read
    TyXMLFrontPos closeHead, closeNameHead, closeNameTail;
    QString closeName;
    for (; line <= last; ++line) {
        const TxItem *item = TextItems->getItems(line);
        const char16_t *text = LineText(item);
        const bool record = line >= first;
        for (parser->First(text, line == count, stackG, stackS); !parser->getIsDone(); parser->Next()) {
            stackG = parser->getStackG1();
            stackS = parser->getStackS1();
            if (!record || parser->getTextIsMissing()) continue;
            const int32_t group = parser->getGroup0(), symbol = parser->getSymbol0() & ~XMLParserMissing;
            const int32_t c0 = parser->getOffset0(), c1 = parser->getOffset1();
            if (group == +G::ELEMENT_OPEN) {
                if (symbol == +S::OPEN) {
                    TyXMLFrontElement e;
                    Set(e.Head, c0, line);
                    e.Parent = open.empty() ? -1 : open.back();
                    _Elements.push_back(e);
                    pending = int32_t(_Elements.size()) - 1;
                } else if (pending != -1 && symbol == +S::TAG) {
                    TyXMLFrontElement &e = _Elements[size_t(pending)];
                    Set(e.OpenNameHead, c0, line);
                    Set(e.OpenNameTail, c1, line);
                    e.Name = QString::fromUtf16(text + c0 - 1, c1 - c0);
                } else if (pending != -1 && symbol == +S::ATTRIBUTE_NAME) {
                    TyXMLFrontAttribute a;
                    a.Name = QString::fromUtf16(text + c0 - 1, c1 - c0);
                    _Elements[size_t(pending)].Attributes.push_back(a);
                } else if (pending != -1 && !_Elements[size_t(pending)].Attributes.empty() &&
                           (symbol == +S::STRING1_V_OPEN || symbol == +S::STRING2_V_OPEN)) {
                    Set(_Elements[size_t(pending)].Attributes.back().ValueHead, c1, line);
                } else if (pending != -1 && !_Elements[size_t(pending)].Attributes.empty() &&
                           (symbol == +S::STRING1_V_CLOSE || symbol == +S::STRING2_V_CLOSE)) {
                    Set(_Elements[size_t(pending)].Attributes.back().ValueTail, c0, line);
                } else if (pending != -1 && symbol == +S::CLOSE) {
                    Set(_Elements[size_t(pending)].HeadExtra, c1, line);
                    open.push_back(pending);
                    pending = -1;
                } else if (pending != -1 && symbol == +S::CLOSE_SLASH) {
                    TyXMLFrontElement &e = _Elements[size_t(pending)];
                    Set(e.HeadExtra, c1, line);
                    e.Tail = e.HeadExtra;
                    pending = -1;
                }
            } else if (group == +G::ELEMENT_CLOSE) {
                if (symbol == +S::OPEN_SLASH) {
                    Set(closeHead, c0, line);
                    closeName.clear();
                    closeNameHead = closeNameTail = TyXMLFrontPos();
                } else if (symbol == +S::TAG) {
                    Set(closeNameHead, c0, line);
                    Set(closeNameTail, c1, line);
                    closeName = QString::fromUtf16(text + c0 - 1, c1 - c0);
                } else if (symbol == +S::CLOSE && closeHead.getIsValid()) {
                    // The end tag closes the innermost open element of its
                    // name and everything opened inside it.
                    const auto it = std::find_if(open.rbegin(), open.rend(), [&](int32_t i) {
                        return _Elements[size_t(i)].Name == closeName;
                    });
                    if (it != open.rend()) {
                        TyXMLFrontElement &e = _Elements[size_t(*it)];
                        Set(e.Tail, c1, line);
                        e.CloseNameHead = closeNameHead;
                        e.CloseNameTail = closeNameTail;
                        open.erase(std::next(it).base(), open.end());
                    }
                    closeHead = TyXMLFrontPos();
                }
            }
        }
    }
}

int32_t CyXMLFront::IndexAt(const TyXMLFrontPos &P) const {
    // Elements are in the order of their starts, so the last one that holds
    // the position is the innermost.
    for (int32_t i = int32_t(_Elements.size()) - 1; i >= 0; --i) {
        const TyXMLFrontElement &e = _Elements[size_t(i)];
        if (e.Head <= P && (!e.Tail.getIsValid() || P < e.Tail)) return i;
    }
    return -1;
}

const TyXMLFrontElement *CyXMLFront::ElementAt(int32_t C, int32_t L) const {
    const int32_t i = IndexAt(TyXMLFrontPos{C, L});
    return i == -1 ? nullptr : &_Elements[size_t(i)];
}

const TyXMLFrontElement *CyXMLFront::ElementByName(int32_t C, int32_t L, TyXMLFrontHit &Hit) const {
    const TyXMLFrontPos p{C, L};
    Hit = TyXMLFrontHit::xmlNone;
    for (const TyXMLFrontElement &e : _Elements) {
        if (e.OpenNameHead.getIsValid() && e.OpenNameHead <= p && p <= e.OpenNameTail) {
            Hit = TyXMLFrontHit::xmlOpenTagName;
            return &e;
        }
        if (e.CloseNameHead.getIsValid() && e.CloseNameHead <= p && p <= e.CloseNameTail) {
            Hit = TyXMLFrontHit::xmlCloseTagName;
            return &e;
        }
    }
    return nullptr;
}

bool CyXMLFront::IsHeadOfCurrentElement(int32_t C, int32_t L) const {
    const TyXMLFrontPos p{C, L};
    return std::any_of(_Elements.begin(), _Elements.end(), [&](const TyXMLFrontElement &e) { return e.Head == p; });
}

bool CyXMLFront::IsTailOfCurrentElement(int32_t C, int32_t L) const {
    const TyXMLFrontPos p{C, L};
    return std::any_of(_Elements.begin(), _Elements.end(), [&](const TyXMLFrontElement &e) { return e.Tail == p; });
}

static void Answer(const TyXMLFrontPos &P, int32_t &Char, int32_t &Line) {
    Char = P.C;
    Line = P.L;
}

void CyXMLFront::GetHeadOfCurrentElement(int32_t C, int32_t L, int32_t &Char, int32_t &Line) const {
    const int32_t i = IndexAt(TyXMLFrontPos{C, L});
    Answer(i == -1 ? TyXMLFrontPos() : _Elements[size_t(i)].Head, Char, Line);
}

void CyXMLFront::GetTailOfCurrentElement(int32_t C, int32_t L, int32_t &Char, int32_t &Line) const {
    const int32_t i = IndexAt(TyXMLFrontPos{C, L});
    Answer(i == -1 ? TyXMLFrontPos() : _Elements[size_t(i)].Tail, Char, Line);
}

void CyXMLFront::GetHeadOfCurrentParentElement(int32_t C, int32_t L, int32_t &Char, int32_t &Line) const {
    const int32_t i = IndexAt(TyXMLFrontPos{C, L});
    const int32_t p = i == -1 ? -1 : _Elements[size_t(i)].Parent;
    Answer(p == -1 ? TyXMLFrontPos() : _Elements[size_t(p)].Head, Char, Line);
}

void CyXMLFront::GetTailOfCurrentParentElement(int32_t C, int32_t L, int32_t &Char, int32_t &Line) const {
    const int32_t i = IndexAt(TyXMLFrontPos{C, L});
    const int32_t p = i == -1 ? -1 : _Elements[size_t(i)].Parent;
    Answer(p == -1 ? TyXMLFrontPos() : _Elements[size_t(p)].Tail, Char, Line);
}
