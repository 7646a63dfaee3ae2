/*
 * Turns the outcome of an error improver into a short string that a test can compare. EditorLines
 * makes the line records and ErrAt the error; Improved passes both to the improver with a new
 * parser and reads the location of the result through RangeOf. A QuintleException becomes text as
 * well, so giving up and raising a message are outcomes like a range. Lines and columns count from
 * 1, the end column is one past the last marked character, and -1 means absent.
 */
#pragma once
// Errors, editor lines and a readable result for the error improver tests.

#include "XML/XMLFrontLines.h"
#include "XMLProcessor/XMLErrImprover_y.h"
#include "XMLProcessor/XMLErr_y.h"

#include <QStringList>

#include <initializer_list>
#include <ostream>

// GoogleTest finds this overload by its name and argument type and uses it to print a QString in a
// failed comparison.
inline void PrintTo(const QString &Text, std::ostream *Out) { *Out << '"' << Text.toStdString() << '"'; }

inline const QString ImproverTestURL = QStringLiteral("file:///d/doc.xml");

// Line records of Text, lines split at "\n", with the tokenizer states the
// editor keeps.
inline Ref<IxTextItems> EditorLines(const QString &Text) { return XMLFrontLines(Text.split(u'\n')); }

inline Ref<IyXMLErr> ErrAt(int32_t Line, int32_t Linepos, int32_t Line2 = -1, int32_t Linepos2 = -1,
                           std::initializer_list<const char *> Parameters = {}, int32_t Offset = -1) {
    // The list is made even without parameters, so such an error is given an empty list, not a
    // null one.
    const Ref<IyFastStringList> parameters = New<CyFastStringList>();
    for (const char *p : Parameters)
        parameters->InsertAtEnd(QString::fromUtf8(p));
    return New<CyXMLErr>(Ref<IyProcessorInfo>(New<CyProcessorInfo>(QStringLiteral("P"), QStringLiteral("P 1"))),
                         Ref<IyXMLLocation>(New<CyXMLLocation>(ImproverTestURL, Line, Linepos, Line2, Linepos2, Offset,
                                                               nullptr, QStringLiteral("/x"))),
                         QStringLiteral("Bad thing"), QStringLiteral("doc"), QStringLiteral("id-1"), parameters,
                         TyXMLErrSeverity::errWarning);
}

// "L:C-L2:C2" of the result, "gives up" for an empty-message QuintleException.
inline QString RangeOf(const Ref<IyXMLErr> &XMLErr) {
    const Ref<IyXMLLocation> l = XMLErr->getLocation();
    return QStringLiteral("%1:%2-%3:%4")
        .arg(l->getLine())
        .arg(l->getLinepos())
        .arg(l->getLine2())
        .arg(l->getLinepos2());
}

inline QString Improved(const Ref<IyXMLErrImprover> &Improver, const Ref<IxTextItems> &Lines,
                        const Ref<IyXMLErr> &XMLErr, const Ref<IyFiletype> &Filetype = nullptr) {
    try {
        return RangeOf(Improver->Improve(Filetype, Lines, New<TxXMLParser>(), XMLErr));
    } catch (const QuintleException &E) {
        return E.getMessageW().isEmpty() ? QStringLiteral("gives up") : QStringLiteral("raises ") + E.getMessageW();
    }
}
