#pragma once
// The file-type record of a document: what it is (ID, namespace kind,
// schema kind), how its bytes are encoded, its icon, and the footprint it
// was decided from. Immutable apart from the IsStatic flag, so any thread
// may read it.

#include "IO/Encoding_y.h"
#include "Text/MarkupDocumentFiletype_y.h"
#include "XML/XMLFootprint_y.h"

// A markup document reads its URL, byte-order mark and encoding through the
// text model's side of this record.
class IyFiletype : public virtual IyMarkupDocumentFiletype {
public:
    virtual TyFiletypeID getID() = 0;
    virtual TyFiletypeIDNamespace getIDNamespace() = 0;
    virtual TyFiletypeIDSchema getIDSchema() = 0;
    virtual QByteArray getBOMBytes() = 0;
    virtual int32_t getDataStartsAtLine() = 0;
    virtual int32_t getImageIndex() = 0;
    virtual QString getMIME() = 0;
    virtual QString getLongDisplayName__NEW__() = 0;
    virtual QString getShortDisplayName__NEW__() = 0;
    virtual QString getDisplayNameNew() = 0;
    virtual QString getDisplayNameLong(const QString &Text) = 0;
    virtual QString getDisplayNameShort() = 0;
    virtual QString getSchemaDisplayName(const QString &Text) = 0;
    virtual Ref<IyXMLFootprint> getAsXML() = 0;
    virtual Ref<IyXMLFootprintAsRelaxNCSchema> getAsXMLAsRelaxNCSchema() = 0;
    virtual Ref<IyXMLFootprintAsRelaxNGSchema> getAsXMLAsRelaxNGSchema() = 0;
    virtual Ref<IyXMLFootprintAsSchematronSchema> getAsXMLAsSchematronSchema() = 0;
    virtual Ref<IyXMLFootprintAsXMLSchema> getAsXMLAsXMLSchema() = 0;
    virtual Ref<IyXMLFootprintAsXProcScript> getAsXMLAsXProcScript() = 0;
    virtual Ref<IyXMLFootprintAsXSLTStylesheet> getAsXMLAsXSLTStylesheet() = 0;
    virtual bool getIsStatic() = 0;
    virtual void setIsStatic(bool IsStatic) = 0;
};

class CyFiletype : public CyObject, public virtual IyFiletype {
public:
    CyFiletype(const Ref<IyURL> &URL, bool URLIsReal, TyFiletypeID ID, TyFiletypeIDNamespace IDNamespace,
               TyFiletypeIDSchema IDSchema, bool BOM, const Ref<IyEncoding> &Encoding, bool EncodingFixed,
               int32_t ImageIndex, const Ref<IyXMLFootprint> &XMLFootprint);

    Ref<IyURL> getURL() override { return _URL; }
    bool getURLIsReal() override { return _URLIsReal; }
    TyFiletypeID getID() override { return _ID; }
    TyFiletypeIDNamespace getIDNamespace() override { return _IDNamespace; }
    TyFiletypeIDSchema getIDSchema() override { return _IDSchema; }
    bool getBOM() override { return _BOM; }
    QByteArray getBOMBytes() override;
    Ref<IyEncoding> getEncoding() override { return _Encoding; }
    bool getEncodingFixed() override { return _EncodingFixed; }
    int32_t getDataStartsAtLine() override;
    int32_t getImageIndex() override { return _ImageIndex; }
    QString getMIME() override;
    QString getLongDisplayName__NEW__() override;
    QString getShortDisplayName__NEW__() override;
    QString getDisplayNameNew() override { return getLongDisplayName__NEW__(); }
    QString getDisplayNameLong(const QString &Text) override;
    QString getDisplayNameShort() override;
    QString getSchemaDisplayName(const QString &Text) override;
    Ref<IyXMLFootprint> getAsXML() override;
    Ref<IyXMLFootprintAsRelaxNCSchema> getAsXMLAsRelaxNCSchema() override;
    Ref<IyXMLFootprintAsRelaxNGSchema> getAsXMLAsRelaxNGSchema() override;
    Ref<IyXMLFootprintAsSchematronSchema> getAsXMLAsSchematronSchema() override;
    Ref<IyXMLFootprintAsXMLSchema> getAsXMLAsXMLSchema() override;
    Ref<IyXMLFootprintAsXProcScript> getAsXMLAsXProcScript() override;
    Ref<IyXMLFootprintAsXSLTStylesheet> getAsXMLAsXSLTStylesheet() override;
    bool getIsStatic() override { return _IsStatic.load(); }
    void setIsStatic(bool IsStatic) override { _IsStatic.store(IsStatic); }
    // The footprint as held (null in a record copied without one).
    Ref<IyXMLFootprint> getXMLFootprint() const { return _XMLFootprint; }

private:
    const Ref<IyURL> _URL;
    const bool _URLIsReal;
    const TyFiletypeID _ID;
    const TyFiletypeIDNamespace _IDNamespace;
    const TyFiletypeIDSchema _IDSchema;
    const bool _BOM;
    const Ref<IyEncoding> _Encoding;
    const bool _EncodingFixed;
    const int32_t _ImageIndex;
    const Ref<IyXMLFootprint> _XMLFootprint;
    std::atomic<bool> _IsStatic{false};
};

// The icon position of a kind in the shared file-type image list.
int32_t FiletypeImageIndex(TyFiletypeID ID, TyFiletypeIDNamespace IDNamespace);
