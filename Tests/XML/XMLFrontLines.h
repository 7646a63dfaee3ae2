#pragma once
// Line records as the editor keeps them: the text of each line, the
// tokenizer state at its start and its nesting deltas.

#include "Text/TextItems_xT.h"
#include "XML/XMLFront_y.h"
#include "XML/XMLParser_xT.h"

#include <QStringList>

inline Ref<IxTextItems> XMLFrontLines(const QStringList &Texts) {
    const Ref<TxTextItems> items = New<TxTextItems>();
    const Ref<IyXMLFront> front = New<CyXMLFront>(New<TxXMLParser>());
    Int64 g = XMLParserStackGDocument, s = XMLParserStackSDocument;
    for (qsizetype i = 0; i < Texts.size(); ++i) {
        const PxItem item = items->InsertAtEnd();
        item->TextUTF16.New(Texts[i]);
        item->setStacks(g, s);
        front->ScanUntilEOL(item, i + 1 == Texts.size(), g, s);
    }
    return items;
}

// The same for a text of lines apart by line feeds.
inline Ref<IxTextItems> XMLFrontLinesOf(const QString &Text) { return XMLFrontLines(Text.split(u'\n')); }
