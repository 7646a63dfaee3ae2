#pragma once
// Completion inside an attribute value: an XPath-valued attribute hands over
// to the XPath completion; otherwise the run-time completor of the attribute
// offers its values, and without one the grammar's enumeration and default.

#include "Windows/Completion/XMLCodeCompletion_y.h"
#include "Windows/Completion/XPathCodeCompletors_y.h"

#include <QPoint>

class TxXMLCodeCompletionAttributeValue : public TxXMLCodeCompletionKind {
public:
    using TxXMLCodeCompletionKind::TxXMLCodeCompletionKind;
    bool Update(bool Show, bool ShowAllAlternatives, QString &Error) override;
    void SkipPrefix() override;
    Ref<IxXMLCodeCompletion> Cascade() override;
    void Exec(QChar Ch) override;
    bool getIsXPathCompletion() override { return _XMLAttributeValueIsXPathCompletion; }

    // The offset into Value (from 0) of the point at (Linepos, Line), the
    // value beginning at (ValueLinepos, ValueLine); a line break of the value
    // (CR LF, LF or CR) counts as it is written there.
    static int32_t OffsetInValue(const QString &Value, int32_t ValueLinepos, int32_t ValueLine, int32_t Linepos,
                                 int32_t Line);
    // The XPath completion handed over to (null: the process-wide registry).
    static void SetXPathCodeCompletors(const Ref<IyXPathCodeCompletors> &Completors);

protected:
    TxCC OwnKind() override { return TxCC::ccAttributeValue; }
    bool Anchor(TPoint &Position) override;

private:
    bool UpdateXPath();
    bool UpdateGrammar(QString &Error);

    bool _XMLAttributeValueIsXPathCompletion = false;
    QPoint _XMLAttributeValueXPath31PopupLayoutOffset;
    int32_t _XMLAttributeValueXPath31TokenLine = -1;
    int32_t _XMLAttributeValueXPath31TokenLinepos = -1;
    int32_t _XMLAttributeValueXPath31TokenLine2 = -1;
    int32_t _XMLAttributeValueXPath31TokenLinepos2 = -1;
};
