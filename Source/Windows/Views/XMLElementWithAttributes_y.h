#pragma once
// The element at an editor's caret with its attributes, read once through
// the editor's own tokenizer when the object is made: the element
// inspector shows it, and the view synchronisation hands it over on the UI
// thread. Nothing for a document that is not XML or whose tokenizer is in
// its panic state.

#include "Collections/Quintle_y.h"

#include <utility>
#include <vector>

class TxEditor;

class IyXMLElementWithAttributes : public virtual IyObject {
public:
    // Empty when there is no element at the caret.
    virtual QString getName() = 0;
    // Start of the start tag ("<"), (-1, -1) when there is none.
    virtual int32_t getLineHead() = 0;
    virtual int32_t getLineposHead() = 0;
    virtual int32_t getAttributeCount() = 0;
    virtual QString getAttributeName(int32_t Index) = 0;
    virtual QString getAttributeValue(int32_t Index) = 0;
};

class CyXMLElementWithAttributes : public CyObject, public virtual IyXMLElementWithAttributes {
public:
    explicit CyXMLElementWithAttributes(TxEditor *Editor);

    QString getName() override { return _Name; }
    int32_t getLineHead() override { return _LineHead; }
    int32_t getLineposHead() override { return _LineposHead; }
    int32_t getAttributeCount() override { return int32_t(_Attributes.size()); }
    QString getAttributeName(int32_t Index) override { return _Attributes.at(size_t(Index)).first; }
    QString getAttributeValue(int32_t Index) override { return _Attributes.at(size_t(Index)).second; }

private:
    QString _Name;
    int32_t _LineHead = -1;
    int32_t _LineposHead = -1;
    std::vector<std::pair<QString, QString>> _Attributes;
};
