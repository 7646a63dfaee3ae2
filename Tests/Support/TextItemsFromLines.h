#pragma once
// Line records holding the given lines, for tests of what reads them.

#include "Text/TextItems_xT.h"

#include <QStringList>

inline Ref<IxTextItems> Items(const QStringList &Lines) {
    const Ref<TxTextItems> items = New<TxTextItems>();
    for (const QString &line : Lines)
        items->InsertAtEnd()->TextUTF16.New(line);
    return items;
}
