#pragma once
// The namespace prefixes a schema document's authors declared on its root
// element: the compiled schema model keeps no prefixes, so the document is
// read again with the SAX reader, which stops at the first start tag.

#include "Collections/Fast/FastAssoc_y.h"

class IyXSD2SyntaxPrefixCollector : public virtual IyObject {
public:
    virtual int32_t getCount() = 0;
    // Sorted by namespace URI; 0-based.
    virtual QString getNamespaceURIs(int32_t Index) = 0;
    // Empty for a default namespace declaration.
    virtual QString getPrefixes(int32_t Index) = 0;
};

class CyXSD2SyntaxPrefixCollector : public CyObject, public virtual IyXSD2SyntaxPrefixCollector {
public:
    // Complete on return. A document that cannot be read, or breaks before
    // its first start tag, gives what was collected until then.
    explicit CyXSD2SyntaxPrefixCollector(const QString &URL);

    int32_t getCount() override { return _Mappings->getCount(); }
    QString getNamespaceURIs(int32_t Index) override { return _Mappings->getIDs(Index); }
    QString getPrefixes(int32_t Index) override { return _Mappings->getValuesByIndex(Index); }

private:
    Ref<IyFastStringAssoc> _Mappings;
};
