#pragma once
// Which namespace prefixes a new document written against a grammar uses,
// and the namespace declarations of its root element. The overloads taking
// a grammar document never raise: a failure gives the empty answer.

#include "XMLSyntax/XMLSyntax_y.h"

class CyXMLSyntaxExpert {
public:
    CyXMLSyntaxExpert() = delete;

    static QString GetGlobalElementPrefix(const Ref<IyXMLSyntax> &XMLSyntax);
    static QString GetGlobalElementPrefix(const Ref<IxXMLSyntax> &XMLSyntax);
    static void GetPrefix(const Ref<IyXMLSyntax> &XMLSyntax, const QString &Namespace, QString &Prefix);
    static void GetPrefix(const Ref<IxXMLSyntax> &XMLSyntax, const QString &Namespace, QString &Prefix);
    // The namespace the schema's authors bound Prefix to, empty for none.
    static QString GetNamespaceOfPrefix(const Ref<IxXMLSyntax> &XMLSyntax, const QString &Prefix);
    static void GetXMLPrefixMappings(const Ref<IyXMLSyntax> &XMLSyntax, const QString &GlobalElementPrefix,
                                     Ref<IyXMLPrefixMappings> &XMLPrefixMappings);
    static void GetXMLPrefixMappings(const Ref<IxXMLSyntax> &XMLSyntax, const QString &GlobalElementPrefix,
                                     Ref<IyXMLPrefixMappings> &XMLPrefixMappings);
    // Separator before every declaration; the global elements' first.
    static void GetText(const Ref<IyXMLSyntax> &XMLSyntax, const QString &GlobalElementPrefix, const QString &Separator,
                        QString &Text);
    static void GetText(const Ref<IxXMLSyntax> &XMLSyntax, const QString &GlobalElementPrefix, const QString &Separator,
                        QString &Text);
};
