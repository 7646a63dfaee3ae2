#pragma once
// Gives a grammar to an XML file that names no schema: learns the file's
// structure as a RELAX NG text in a temporary blob and converts that with the
// RELAX NG converter, whose open and close events it passes on with the
// file's URL.

#include "IO/Blob_y.h"
#include "IO/Path_y.h"
#include "XML/XMLErrs_y.h"

#include <functional>

using TyOpenXMLDocument = std::function<void(const Ref<IyObject> &Sender, const QString &URL)>;
using TyCloseXMLDocument = TyOpenXMLDocument;
using TyProcessXMLDocument = TyOpenXMLDocument;

class IyXMLFile2Syntax : public virtual IyObject {
public:
    // SchemaURL is the XML file's URL. True when the grammar document was
    // written; otherwise XMLErr holds one error.
    virtual bool TranslateURL(const QString &Version, const QString &SchemaURL, const QString &NamespaceURI,
                              const Ref<IyBlob> &XMLSyntaxBlob, const Ref<IyLocalURL> &XMLSyntaxSynFileLocalURL,
                              Ref<IyXMLErr> &XMLErr) = 0;
    virtual void DoOpen(const Ref<IyObject> &Sender, const QString &NamespaceURI, const QString &URL) = 0;
    virtual void DoClose(const Ref<IyObject> &Sender, const QString &NamespaceURI, const QString &URL) = 0;
    virtual void DoProcess(const Ref<IyObject> &Sender, const QString &NamespaceURI, const QString &URL,
                           const QString &Name) = 0;
    virtual TyOpenXMLDocument getOnOpen() = 0;
    virtual void setOnOpen(const TyOpenXMLDocument &Value) = 0;
    virtual TyCloseXMLDocument getOnClose() = 0;
    virtual void setOnClose(const TyCloseXMLDocument &Value) = 0;
    virtual TyProcessXMLDocument getOnProcess() = 0;
    virtual void setOnProcess(const TyProcessXMLDocument &Value) = 0;
};

class CyXMLFile2Syntax : public CyObject, public virtual IyXMLFile2Syntax {
public:
    bool TranslateURL(const QString &Version, const QString &SchemaURL, const QString &NamespaceURI,
                      const Ref<IyBlob> &XMLSyntaxBlob, const Ref<IyLocalURL> &XMLSyntaxSynFileLocalURL,
                      Ref<IyXMLErr> &XMLErr) override;
    void DoOpen(const Ref<IyObject> &Sender, const QString &NamespaceURI, const QString &URL) override;
    void DoClose(const Ref<IyObject> &Sender, const QString &NamespaceURI, const QString &URL) override;
    void DoProcess(const Ref<IyObject> &Sender, const QString &NamespaceURI, const QString &URL,
                   const QString &Name) override;
    TyOpenXMLDocument getOnOpen() override { return _OnOpen; }
    void setOnOpen(const TyOpenXMLDocument &Value) override { _OnOpen = Value; }
    TyCloseXMLDocument getOnClose() override { return _OnClose; }
    void setOnClose(const TyCloseXMLDocument &Value) override { _OnClose = Value; }
    TyProcessXMLDocument getOnProcess() override { return _OnProcess; }
    void setOnProcess(const TyProcessXMLDocument &Value) override { _OnProcess = Value; }

private:
    TyOpenXMLDocument _OnOpen;
    TyCloseXMLDocument _OnClose;
    TyProcessXMLDocument _OnProcess;
};
