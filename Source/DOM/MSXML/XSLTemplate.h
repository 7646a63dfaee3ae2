#pragma once
// XSLT 1.0 stylesheets compiled by libxslt. A template holds one compiled
// stylesheet; each processor made from it runs one transformation at a time.
// What a stylesheet may reach follows the properties of the stylesheet's
// document: document() reads files only when "AllowDocumentFunction" is true;
// no stylesheet writes files or creates folders. Scripts in stylesheets are
// not run by this engine whatever "AllowXsltScript" says.

#include "DOM/MSXML/DOM.h"

class IyXSLProcessor;

class IyXSLTemplate : public virtual IyObject {
public:
    // Compiles the document's stylesheet (copied; its URL resolves imports
    // and includes). A stylesheet that does not compile raises EOleException.
    virtual void putStylesheet(const Ref<IyDOMDocument> &Stylesheet) = 0;
    virtual Ref<IyDOMDocument> getStylesheet() = 0;
    virtual Ref<IyXSLProcessor> createProcessor() = 0;
};

class IyXSLProcessor : public virtual IyObject {
public:
    virtual void setInput(const Ref<IyDOMNode> &Input) = 0;
    // A parameter of the stylesheet, passed as a string. NamespaceURI names
    // the parameter's namespace (empty: none).
    virtual void addParameter(const QString &Name, const QString &Value, const QString &NamespaceURI = QString()) = 0;
    // A parameter whose value is an XPath expression, evaluated once before
    // the run with the source document as context ("'v'" is the string v,
    // "1" the number 1). It reaches only what document() may reach.
    virtual void addParameterExpression(const QString &Name, const QString &Expression,
                                        const QString &NamespaceURI = QString()) = 0;
    // Runs the transformation; raises EOleException when it fails. The
    // result text is then in getOutput (and written to the output stream
    // when one is set).
    virtual bool transform() = 0;
    virtual QString getOutput() = 0;
    virtual void setOutputStream(const Ref<IyOutputStream> &OutputStream) = 0;
};

Ref<IyXSLTemplate> CreateXSLTemplate();
