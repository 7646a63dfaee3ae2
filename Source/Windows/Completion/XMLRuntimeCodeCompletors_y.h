#pragma once
// The registry of run-time completors: which attributes have their values
// computed from the document instead of listed by the grammar, and by which
// completor. Keys are "/Q{namespace}element/@attribute",
// "/Q{namespace}parent/Q{namespace}element/@attribute" (the parent taken in
// the element's namespace) and "/Q{namespace}*/@attribute", with local names.

#include "Windows/Editor/XMLRuntimeCodeCompletors_y.h"

#include <QMap>
#include <QStringList>

class CyXMLRuntimeCodeCompletors : public CyObject, public virtual IyXMLRuntimeCodeCompletors {
public:
    // Registers every key; the XPath-driven completors make their
    // processors here.
    CyXMLRuntimeCodeCompletors();

    bool Complete(TxEditor *Editor, const Ref<IxXMLNode> &XMLElement, const Ref<IxXMLNode> &XMLAttribute,
                  Ref<IyXSLTElementDictionary> &XSLTElements, QPoint &PopupLayoutOffset) override;
    Ref<IyXMLRuntimeCodeCompletor> Find(TxEditor *Editor, const Ref<IxXMLNode> &XMLElement,
                                        const Ref<IxXMLNode> &XMLAttribute) override;

    // The keys in their order, and the completor of one (null: none).
    QStringList getKeys() const { return _Map.keys(); }
    Ref<IyXMLRuntimeCodeCompletor> getCompletor(const QString &Key) const { return _Map.value(Key); }

    // The known prefixes ("xsl:", "xs:", ...) spelled as "Q{uri}".
    static QString ReplacePrefixWithNamespace(const QString &XPath);

private:
    void Add(const QString &XPath, const QString &XPath2, bool AddXMLSchemaDatatypes);
    void Add(const QString &XPath, const QString &XPath2, const QString &XPath3);
    void Add(const QString &XPath, const Ref<IyXMLRuntimeCodeCompletor> &XMLRuntimeCodeCompletor);

    QMap<QString, Ref<IyXMLRuntimeCodeCompletor>> _Map;
};

// Makes the editor's accessor answer with the process-wide registry (built
// on its first use), and takes it away again (module list).
void InstallXMLRuntimeCodeCompletors();
void UninstallXMLRuntimeCodeCompletors();
