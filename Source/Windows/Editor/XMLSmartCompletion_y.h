#pragma once
// The smart completion of XML documents as the editor holds it, and its null
// object, which the editor keeps until a completion is put in place.

#include "Collections/Quintle_y.h"

class IxXMLSmartCompletion : public virtual IxObject {
public:
    // Around a replacement of the selection by NewText (empty for deletions).
    virtual void Before(const QString &NewText) = 0;
    virtual void After() = 0;
};

class TxXMLSmartCompletionNIL : public TxObject, public virtual IxXMLSmartCompletion {
public:
    void Before(const QString &) override {}
    void After() override {}
};
