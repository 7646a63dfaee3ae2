#pragma once
// The inputs of one Trang conversion as private copies: each source,
// opened through the redirector (an open editor's text in place of the
// file), is copied under a new unique name into the per-user folder of
// Trang's copies, which is kept readable by its owner only. The copies are
// ordered by their sources' URLs. A source added twice is copied once;
// releasing the wrapper deletes every copy once, and a copy that cannot be
// deleted never stops the others nor raises from the destructor.

#include "Collections/Fast/FastAssoc_y.h"
#include "IO/FileSystemID_y.h"
#include "IO/URLs_y.h"
#include "XML/XMLErrs_y.h"

class IyTrangInputWrapper : public virtual IyObject {
public:
    virtual void Add(const Ref<IyURL> &URL) = 0;
    virtual void Remove(const Ref<IyURL> &URL) = 0;
    virtual Ref<IyXMLErrs> CheckError(const Ref<IyXMLErrs> &XMLErrs) = 0;
    virtual int32_t getCount() = 0;
    // The copy of the source at Index in the sources' order.
    virtual Ref<IyURL> getURLs(int32_t Index) = 0;
    virtual QString getText(const QString &Separator) = 0;
};

class CyTrangInputWrapper : public CyObject, public virtual IyTrangInputWrapper {
public:
    // Copies every URL of the list now; when one cannot be copied, the
    // copies made so far are deleted before the failure goes on. Without
    // BlankSchemaInstance each copy is the source byte for byte.
    explicit CyTrangInputWrapper(const Ref<IyURLs> &URLs, bool BlankSchemaInstance = true);
    ~CyTrangInputWrapper() override;

    QString getToStr() override { return getText(QStringLiteral(" ")); }
    void Add(const Ref<IyURL> &URL) override;
    void Remove(const Ref<IyURL> &URL) override;
    Ref<IyXMLErrs> CheckError(const Ref<IyXMLErrs> &XMLErrs) override { return XMLErrs; }
    int32_t getCount() override { return _URLs->getCount(); }
    Ref<IyURL> getURLs(int32_t Index) override { return _URLs->getValuesByIndex(Index); }
    QString getText(const QString &Separator) override;

private:
    Ref<IyURL> _TemporaryFolder;
    Ref<IyFileSystemID> _TemporaryFolderID;
    Ref<IyFastObjectAssoc<IyURL, IyURL>> _URLs;
    bool _BlankSchemaInstance;

    // Deletes every copy; failures are swallowed.
    void RemoveAll() noexcept;
};
