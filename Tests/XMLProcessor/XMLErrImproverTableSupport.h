#pragma once
// Documents as the editor holds them, and errors on them, for the tests of
// the improver table and the cluster improver.

#include "IO/Encoding_y.h"
#include "IO/MemoryStreams_y.h"
#include "Text/TextList_xT.h"
#include "XML/Filetype_y.h"
#include "XML/XMLFootprint_y.h"
#include "XML/XMLParser_xT.h"
#include "XMLProcessor/XMLErr_y.h"

#include <gtest/gtest.h>

// A namespace of their own: the improvers' tests have helpers of the same
// names.
namespace ImproverTable {

// The editor's line records of Text (lines split at LF), each with the
// tokenizer's state at its start as the editor keeps it.
inline Ref<TxTextList> EditorLines(const QString &Text) {
    const Ref<TxTextList> list = New<TxTextList>();
    for (const QString &line : Text.split(u'\n'))
        list->InsertAtEnd(line);
    const Ref<TxXMLParser> parser = New<TxXMLParser>();
    Int64 g = XMLParserStackGDocument, s = XMLParserStackSDocument;
    int32_t delta = 0, deltaMin = 0, deltaMax = 0;
    for (Int64 i = 1; i <= list->getCount(); ++i) {
        const PxItem item = list->getItems(i);
        item->setStacks(g, s);
        parser->ScanUntilEOL(TyLineUnits(item->TextUTF16).P, i == list->getCount(), delta, deltaMin, deltaMax, g, s);
    }
    return list;
}

// A file type of Text at URL, with the footprint of its prolog and root.
inline Ref<IyFiletype> FiletypeOf(const QString &Text, TyFiletypeID ID = TyFiletypeID::idXML,
                                  const QString &URL = QStringLiteral("file:///work/doc.xml")) {
    const Ref<IyURL> url = New<CyURL>(URL);
    return New<CyFiletype>(url, true, ID, TyFiletypeIDNamespace::idnXMLFile,
                           TyFiletypeIDSchema::idsXMLFileWithoutSchema, false, New<CyUTF8Encoding>(), true, 3,
                           New<CyXMLFootprint>(url, true, New<CyStringBufferedInputStream>(Text),
                                               TyFiletypeDetectorOptionsType{}, TyXMLFootprintOptionsType::foFull));
}

// An error of an engine at (Line, Linepos) of URL.
inline Ref<IyXMLErr> ErrAt(int32_t Line, int32_t Linepos, const QString &ReasonID, const QStringList &Parameters = {},
                           const QString &URL = QStringLiteral("file:///work/doc.xml")) {
    const Ref<IyFastStringList> parameters = New<CyFastStringList>();
    for (const QString &p : Parameters)
        parameters->InsertAtEnd(p);
    return New<CyXMLErr>(New<CyProcessorInfo>(QStringLiteral("Engine"), QStringLiteral("Engine 1")),
                         New<CyXMLLocation>(URL, Line, Linepos), QStringLiteral("Something is wrong"), QString(),
                         ReasonID, parameters, TyXMLErrSeverity::errError);
}

// The range of an error's location as "(line,col)-(line2,col2)".
inline std::string RangeOf(const Ref<IyXMLErr> &XMLErr) {
    const Ref<IyXMLLocation> l = XMLErr->getLocation();
    return QStringLiteral("(%1,%2)-(%3,%4)")
        .arg(l->getLine())
        .arg(l->getLinepos())
        .arg(l->getLine2())
        .arg(l->getLinepos2())
        .toStdString();
}

} // namespace ImproverTable
