#pragma once
// An error list in the shape of a DOM parse error, and the empty own-DOM
// document that carries one (the document of a file that gave no tree).

#include "XML/XMLDOMNodes_y.h"
#include "XML/XMLErrs_y.h"

// Reports the first error of the list, read afresh on every call; without a
// list a document without errors. No failure reaches the caller: each
// operation falls back to its neutral value.
class CyXMLDOMParseErrorWrapper : public CyXMLDOMParseError {
public:
    explicit CyXMLDOMParseErrorWrapper(const Ref<IyXMLErrs> &XMLErrs) : _XMLErrs(XMLErrs) {}

    // Without a list 0; else the first error's reason ID as an integer, 1
    // when there is no first error or its ID is no integer.
    int32_t getErrorCode() override;
    int32_t getFilepos() override { return 0; }
    int32_t getLine() override;
    int32_t getLinepos() override;
    QString getReason() override;
    QString getSrcText() override { return QString(); }
    QString getURL() override;

private:
    // The first error, null when there is none.
    Ref<IyXMLErr> FirstError();
    Ref<IyXMLLocation> FirstLocation();

    const Ref<IyXMLErrs> _XMLErrs;
};

// No document element, no children, and the parse error over the list given
// at its creation (the same object on every call). Its node services are
// those of the own DOM (JSONXMLDOM).
class CyXMLDOMDocument2Wrapper : public CyXMLDOMDocument2 {
public:
    explicit CyXMLDOMDocument2Wrapper(const Ref<IyXMLErrs> &XMLErrs);

    Ref<IyDOMElement> getDocumentElement() override { return nullptr; }
    Ref<IyDOMParseError> getParseError() override { return _XMLDOMParseError; }
    Ref<IyXMLDOM> Get_xmldom() override { return JSONXMLDOM(); }

private:
    const Ref<IyDOMParseError> _XMLDOMParseError;
};
