#include "Syntax/JSONLineColoring_y.h"

#include "Coloring/EditorColoring_y.h"

#include <mutex>

TyItemMarkup CyJSONScannerColoring::GetMarkup(const Ref<IyJSONScanner> &JSONScanner) {
    switch (JSONScanner->getToken()) {
    case jsonBOI:
    case jsonEOI: {
        const TyItemMarkup normal = EditorColoring()->getTextNormal();
        return New<CyColoringManagerItemMarkupFixed>(QString(), normal->getBackgroundColor(),
                                                     normal->getForegroundColor());
    }
    case jsonError: {
        const TyItemMarkup error = EditorColoring()->getValidationError();
        return New<CyColoringManagerItemMarkupFixed>(QString(), error->getBackgroundColor(),
                                                     error->getForegroundColor());
    }
    case jsonColon:
    case jsonComma:
        return JSONColoring()->getSymbol();
    case jsonLeftCurlyBracket:
    case jsonRightCurlyBracket:
        return JSONColoring()->getObject_();
    case jsonLeftSquareBracket:
    case jsonRightSquareBracket:
        return JSONColoring()->getArray_();
    case jsonLiteralFalse:
    case jsonLiteralNull:
    case jsonLiteralTrue:
        return JSONColoring()->getLiteral();
    case jsonNumber:
        return JSONColoring()->getNumber();
    case jsonString:
        return JSONColoring()->getString_();
    case jsonWhitespace:
        return JSONColoring()->getComment();
    }
    throw CyShouldNeverHappenException();
}

Ref<IyJSONScannerColoring> JSONScannerColoring() {
    static std::once_flag once;
    static Ref<IyJSONScannerColoring> instance;
    std::call_once(once, [] { instance = New<CyJSONScannerColoring>(); });
    return instance;
}

void CyJSONLineColoring::First(int32_t Line, bool EOF_, Int64 StackG, Int64 StackS) {
    (void)EOF_;
    (void)StackG;
    (void)StackS;
    const PxItem item = _TextItems->getItems(Line);
    const char16_t *text = LineText(item, _Units);
    const int32_t count = _Units.Count;
    _LineEnd = text + count;
    _JSONMemory = New<CyJSONMemoryEx>(text, count);
    _JSONScanner = New<CyJSONScanner>(_JSONMemory);
    _JSONToken = _JSONScanner->getToken();
}

void CyJSONLineColoring::Next() {
    if (_JSONToken == jsonEOI || _JSONToken == jsonError) {
        _JSONScanner = nullptr;
        return;
    }
    try {
        _JSONScanner->Next();
        _JSONToken = _JSONScanner->getToken();
        if (_JSONToken == jsonEOI)
            _JSONScanner = nullptr;
    } catch (const std::exception &) {
        // A malformed token: it becomes the last run, in the error colours.
        _JSONToken = jsonError;
    }
}

int32_t CyJSONLineColoring::getItemLinepos() { return JSONLinepos(*_JSONScanner->getHead()); }

int32_t CyJSONLineColoring::getItemTextCount() {
    const char16_t *head = _JSONScanner->getHead()->P;
    if (_JSONToken == jsonEOI || _JSONToken == jsonError)
        return int32_t(_LineEnd - head);
    return int32_t(_JSONScanner->getTail()->P - head);
}

TColor CyJSONLineColoring::getItemBackgroundColor() {
    const TColor background = JSONScannerColoring()->GetMarkup(_JSONScanner)->getBackgroundColor();
    return background == clNone ? EditorColoring()->getTextNormal()->getBackgroundColor() : background;
}

TColor CyJSONLineColoring::getItemForegroundColor() {
    return JSONScannerColoring()->GetMarkup(_JSONScanner)->getForegroundColor();
}

void CyJSONLineColoring::ScanUntilEndOfLine(PxItem Item, bool EOF_, Int64 &StackG, Int64 &StackS) {
    (void)EOF_;
    Item->setDeltas(0, 99, 99);
    StackG = 99;
    StackS = 99;
}

void CyJSONLineColoring::UpdateAllLines__PARALLEL__(Int64 &TotalDelta) {
    const Int64 count = _TextItems->getCount();
    for (Int64 line = 1; line <= count; ++line)
        _TextItems->getItems(line)->setDelta(0);
    TotalDelta = 0;
}
