#pragma once
// Sinks that write a result into a read-only text editor: IyUAError takes
// errors or texts, IyUAOutput output blobs. The bases keep the data of the
// last error written and route the other forms to the one each editor-bound
// class writes. The editor-bound sinks hold their editor without owning it:
// they are made for one call and must not outlive it.

#include "IO/Blob_y.h"
#include "XML/XMLErrs_y.h"
#include "XMLProcessor/XMLErrCluster_y.h"

class IyFiletype;
class TxEditor;

class IyUAError : public virtual IyObject {
public:
    virtual void Clear() = 0;
    virtual void Write() = 0;
    virtual void Write(const QString &Description, const Ref<IyXMLErrs> &XMLErrs) = 0;
    virtual void Write(const Ref<IyXMLErrCluster> &XMLErrCluster) = 0;
    virtual void Write(const QString &FormatStr, const TyArgs &Args) = 0;
    virtual void Write(const QString &Text) = 0;
    virtual Ref<IyXMLLocation> GetLocation() = 0;
    virtual bool CanGetLocation() = 0;
    virtual QString GetReason() = 0;
    virtual bool CanGetReason() = 0;
    virtual QString GetReasonID() = 0;
    virtual bool CanGetReasonID() = 0;
    virtual QString GetURL() = 0;
    virtual bool CanGetURL() = 0;
};

class CyUAError : public CyObject, public virtual IyUAError {
public:
    // Nothing to clear here.
    void Clear() override {}
    void Write() override { Clear(); }
    // Keeps the list's first error and writes its reason; the description
    // is not shown.
    void Write(const QString &Description, const Ref<IyXMLErrs> &XMLErrs) override;
    // A cluster is not written as text.
    void Write(const Ref<IyXMLErrCluster> &) override {}
    void Write(const QString &FormatStr, const TyArgs &Args) override;
    // Only the editor-bound classes write text: reaching this is a fault.
    void Write(const QString &Text) override;
    Ref<IyXMLLocation> GetLocation() override { return _Location; }
    bool CanGetLocation() override { return bool(_Location); }
    QString GetReason() override { return _Reason; }
    bool CanGetReason() override { return !_Reason.isEmpty(); }
    QString GetReasonID() override { return _ReasonID; }
    bool CanGetReasonID() override { return !_ReasonID.isEmpty(); }
    QString GetURL() override { return _URL; }
    bool CanGetURL() override { return !_URL.isEmpty(); }

private:
    Ref<IyXMLLocation> _Location;
    QString _Reason;
    QString _ReasonID;
    QString _URL;
};

// Writes the text into the editor: no margins, no text options, tab width
// 16, read-only again afterwards even when loading fails.
class CyUAErrorEditor : public CyUAError {
public:
    explicit CyUAErrorEditor(TxEditor *Editor) : _Editor(Editor) {}
    using CyUAError::Write;
    void Write(const QString &Text) override;

private:
    TxEditor *_Editor;
};

class IyUAOutput : public virtual IyObject {
public:
    virtual void Clear() = 0;
    virtual void Write() = 0;
    virtual void Write(const QString &BaseURL, bool BaseURLIsReal, const Ref<IyBlob> &Blob,
                       const Ref<IyFiletype> &Filetype) = 0;
};

class CyUAOutput : public CyObject, public virtual IyUAOutput {
public:
    // Only the editor-bound class clears and writes: reaching these is a fault.
    void Clear() override;
    void Write() override { Clear(); }
    void Write(const QString &BaseURL, bool BaseURLIsReal, const Ref<IyBlob> &Blob,
               const Ref<IyFiletype> &Filetype) override;
};

// Empties the editor or loads the blob into it (the file type is not used):
// no margins, soft wrapping only, tab width 16, read-only again afterwards
// even when loading fails. An invalid BaseURL raises "The URL is not valid
// (%s).".
class CyUAOutputEditor : public CyUAOutput {
public:
    explicit CyUAOutputEditor(TxEditor *Editor) : _Editor(Editor) {}
    using CyUAOutput::Write;
    void Clear() override;
    void Write(const QString &BaseURL, bool BaseURLIsReal, const Ref<IyBlob> &Blob,
               const Ref<IyFiletype> &Filetype) override;

private:
    TxEditor *_Editor;
};
