#pragma once
// Turns a RELAX NG schema in XML syntax into a grammar document: loads and
// simplifies it, resolves its refs, walks it with the grammar visitors into a
// grammar writer, adds its namespaces and files, and stores the result. One
// object may serve several translations one after the other.

#include "IO/Blob_y.h"
#include "IO/Path_y.h"
#include "XML/XMLErrs_y.h"

#include <functional>

using TyOpenRelaxNG = std::function<void(const Ref<IyObject> &Sender, const QString &NamespaceURI, const QString &URL)>;
using TyCloseRelaxNG = TyOpenRelaxNG;
using TyProcessRelaxNG = std::function<void(const Ref<IyObject> &Sender, const QString &NamespaceURI,
                                            const QString &URL, const QString &Name)>;

class IyRelaxNG2Syntax : public virtual IyObject {
public:
    // True when the grammar document was written and stored; otherwise
    // XMLErr holds one error for the schema's URL and nothing was stored.
    virtual bool TranslateURL(const QString &Version, const QString &NamespaceURI, const QString &SchemaURL,
                              const Ref<IyBlob> &XMLSyntaxBlob, const Ref<IyLocalURL> &XMLSyntaxSynFileLocalURL,
                              Ref<IyXMLErr> &XMLErr) = 0;
    virtual bool TranslateURL(const QString &Version, const QString &NamespaceURI, const QString &BaseSchemaURL,
                              const Ref<IyInputStream> &InputStream, const Ref<IyBlob> &XMLSyntaxBlob,
                              const Ref<IyLocalURL> &XMLSyntaxSynFileLocalURL, Ref<IyXMLErr> &XMLErr) = 0;
    virtual void DoOpen(const QString &NamespaceURI, const QString &URL) = 0;
    virtual void DoClose(const QString &NamespaceURI, const QString &URL) = 0;
    virtual void DoProcess(const QString &NamespaceURI, const QString &URL, const QString &Name) = 0;
    virtual TyOpenRelaxNG getOnOpen() = 0;
    virtual void setOnOpen(const TyOpenRelaxNG &Value) = 0;
    virtual TyCloseRelaxNG getOnClose() = 0;
    virtual void setOnClose(const TyCloseRelaxNG &Value) = 0;
    virtual TyProcessRelaxNG getOnProcess() = 0;
    virtual void setOnProcess(const TyProcessRelaxNG &Value) = 0;
};

class CyRelaxNG2Syntax : public CyObject, public virtual IyRelaxNG2Syntax {
public:
    bool TranslateURL(const QString &Version, const QString &NamespaceURI, const QString &SchemaURL,
                      const Ref<IyBlob> &XMLSyntaxBlob, const Ref<IyLocalURL> &XMLSyntaxSynFileLocalURL,
                      Ref<IyXMLErr> &XMLErr) override;
    bool TranslateURL(const QString &Version, const QString &NamespaceURI, const QString &BaseSchemaURL,
                      const Ref<IyInputStream> &InputStream, const Ref<IyBlob> &XMLSyntaxBlob,
                      const Ref<IyLocalURL> &XMLSyntaxSynFileLocalURL, Ref<IyXMLErr> &XMLErr) override;
    void DoOpen(const QString &NamespaceURI, const QString &URL) override;
    void DoClose(const QString &NamespaceURI, const QString &URL) override;
    void DoProcess(const QString &NamespaceURI, const QString &URL, const QString &Name) override;
    TyOpenRelaxNG getOnOpen() override { return _OnOpen; }
    void setOnOpen(const TyOpenRelaxNG &Value) override { _OnOpen = Value; }
    TyCloseRelaxNG getOnClose() override { return _OnClose; }
    void setOnClose(const TyCloseRelaxNG &Value) override { _OnClose = Value; }
    TyProcessRelaxNG getOnProcess() override { return _OnProcess; }
    void setOnProcess(const TyProcessRelaxNG &Value) override { _OnProcess = Value; }

private:
    TyOpenRelaxNG _OnOpen;
    TyCloseRelaxNG _OnClose;
    TyProcessRelaxNG _OnProcess;
};
