#pragma once
// Turns a DTD into a grammar: an external DTD file, or the document type
// declaration (internal subset and the external subset it names) of a
// document. The SAX reader reads the declarations; only the content models
// are parsed here. Two passes: the first makes every declared element, the
// second hangs the attributes on them, so an attribute list may come before
// its element. One converter serves one translation.

#include "IO/Blob_y.h"
#include "IO/Path_y.h"
#include "XML/MSSAX_xI.h"
#include "XML/XMLError_y.h"
#include "XML/XMLErrs_y.h"
#include "XMLSyntax/XMLSyntaxWriter_xI.h"

#include <functional>
#include <unordered_map>

class IxDTD2Syntax;

using TxDTD2SyntaxOpen = std::function<void(const Ref<IxDTD2Syntax> &Sender, const QString &SystemID)>;
using TxDTD2SyntaxProcess =
    std::function<void(const Ref<IxDTD2Syntax> &Sender, const QString &SystemID, const QString &Name)>;
using TxDTD2SyntaxClose = std::function<void(const Ref<IxDTD2Syntax> &Sender, const QString &SystemID)>;

class IxDTD2Syntax : public virtual IxObject {
public:
    // SystemID: the DTD file (IsExternal) or the document whose document
    // type declaration is read. True: the grammar was stored and the error
    // cleared; false: nothing was stored and the error says why.
    virtual bool TranslateURL(const QString &Version, const QString &SystemID, bool IsExternal,
                              const Ref<IyBlob> &XMLSyntaxBlob, const Ref<IyLocalURL> &XMLSyntaxSynFileLocalURL,
                              Ref<IyXMLErr> &XMLErr) = 0;
    virtual bool TranslateURL(const QString &Version, const QString &SystemID, bool IsExternal,
                              const Ref<IyBlob> &XMLSyntaxBlob, const Ref<IyLocalURL> &XMLSyntaxSynFileLocalURL,
                              Ref<IyXMLError> &XMLError) = 0;
    // Records a file of the DTD as a source of the grammar, then tells OnOpen.
    virtual void DoOpen(const QString &SystemID) = 0;
    // Called for every declaration; OnProcess is never raised.
    virtual void DoProcess(const QString &SystemID, const QString &Name) = 0;
    virtual void DoClose(const QString &SystemID) = 0;
    virtual TxDTD2SyntaxOpen getOnOpen() = 0;
    virtual void setOnOpen(const TxDTD2SyntaxOpen &Value) = 0;
    virtual TxDTD2SyntaxProcess getOnProcess() = 0;
    virtual void setOnProcess(const TxDTD2SyntaxProcess &Value) = 0;
    virtual TxDTD2SyntaxClose getOnClose() = 0;
    virtual void setOnClose(const TxDTD2SyntaxClose &Value) = 0;
};

class TxDTD2Syntax : public TxObject, public virtual IxDTD2Syntax {
public:
    TxDTD2Syntax() = default;

    // The error is attributed to the MSXML processor.
    bool TranslateURL(const QString &Version, const QString &SystemID, bool IsExternal,
                      const Ref<IyBlob> &XMLSyntaxBlob, const Ref<IyLocalURL> &XMLSyntaxSynFileLocalURL,
                      Ref<IyXMLErr> &XMLErr) override;
    bool TranslateURL(const QString &Version, const QString &SystemID, bool IsExternal,
                      const Ref<IyBlob> &XMLSyntaxBlob, const Ref<IyLocalURL> &XMLSyntaxSynFileLocalURL,
                      Ref<IyXMLError> &XMLError) override;
    void DoOpen(const QString &SystemID) override;
    void DoProcess(const QString &SystemID, const QString &Name) override;
    void DoClose(const QString &SystemID) override;

    // The reader's events; each pass connects the ones it needs.
    virtual void ElementDeclEvent(const Ref<IxMSSAX> &MSSAX, QStringView Name, QStringView Model, bool &Quit);
    virtual void AttributeDeclEvent(const Ref<IxMSSAX> &MSSAX, QStringView ElementName, QStringView AttributeName,
                                    QStringView Type_, QStringView ValueDefault, QStringView Value, bool &Quit);
    virtual void InternalEntityDeclEvent(const Ref<IxMSSAX> &MSSAX, QStringView Name, QStringView Value, bool &Quit);
    // A file found under another URL by the catalogs (by public identifier
    // or system identifier) is read from there; any other is left to the
    // reader's own fetch, which keeps the origin rules of remote content.
    virtual void ResolveEntityEvent(const Ref<IxMSSAX> &MSSAX, QStringView PublicID, QStringView SystemID,
                                    Ref<IyInputStream> &Input, bool &Quit);
    virtual void StartDTDEvent(const Ref<IxMSSAX> &MSSAX, QStringView Name, QStringView PublicID, QStringView SystemID,
                               bool &Quit);
    // Stops the parse: the body of a document is never read.
    virtual void EndDTDEvent(const Ref<IxMSSAX> &MSSAX, bool &Quit);
    // "doc:" and a text annotate the next element declared.
    virtual void CommentEvent(const Ref<IxMSSAX> &MSSAX, QStringView Chars, bool &Quit);

    TxDTD2SyntaxOpen getOnOpen() override { return _OnOpen; }
    void setOnOpen(const TxDTD2SyntaxOpen &Value) override { _OnOpen = Value; }
    TxDTD2SyntaxProcess getOnProcess() override { return _OnProcess; }
    void setOnProcess(const TxDTD2SyntaxProcess &Value) override { _OnProcess = Value; }
    TxDTD2SyntaxClose getOnClose() override { return _OnClose; }
    void setOnClose(const TxDTD2SyntaxClose &Value) override { _OnClose = Value; }

private:
    // One reading of the DTD with the handlers of its pass; false with the
    // reader's error in XMLError when it did not reach the end of the DTD.
    bool Parse(const QString &SystemID, bool IsExternal, bool ElementPass, Ref<IyXMLError> &XMLError);

    Ref<IxMSSAX> _MSSAX;
    Ref<IxXMLSyntaxWriter> _XMLSyntaxWriter;
    // The attributes container of each declared element, by element name:
    // the attribute pass looks up an element for every declaration, and a
    // DTD declares thousands.
    std::unordered_map<QString, Ref<IyDOMNode>> _ElementAttributes;
    TxDTD2SyntaxOpen _OnOpen;
    TxDTD2SyntaxProcess _OnProcess;
    TxDTD2SyntaxClose _OnClose;
};
