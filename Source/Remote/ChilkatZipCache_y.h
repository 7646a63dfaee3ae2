#pragma once
// Each archive in use is open once, shared by everything working inside it
// (an operation, a stream, an iterator), and written back once, when the
// last of them lets go.

#include "Remote/ChilkatZip_y.h"

#include <QMap>

class IyChilkatZipCacheItem : public virtual IyObject {
public:
    virtual int32_t getRefCount() = 0;
    virtual void setRefCount(int32_t RefCount) = 0;
    virtual Ref<IyChilkatZip> getChilkatZip() = 0;
};

class CyChilkatZipCacheItem : public CyObject, public virtual IyChilkatZipCacheItem {
public:
    explicit CyChilkatZipCacheItem(const Ref<IyURL> &URL) : _ChilkatZip(New<CyChilkatZip>(URL)) {}
    int32_t getRefCount() override { return _RefCount; }
    void setRefCount(int32_t RefCount) override { _RefCount = RefCount; }
    Ref<IyChilkatZip> getChilkatZip() override { return _ChilkatZip; }

private:
    int32_t _RefCount = 0;
    Ref<IyChilkatZip> _ChilkatZip;
};

class IyChilkatZipCache : public virtual IyObject {
public:
    // The shared archive of any "zip:" URL and the place inside it; one
    // more user. Location is set before the archive is opened.
    virtual void Open(const Ref<IyURL> &URL, Ref<IyChilkatZip> &ChilkatZip, Ref<IyChilkatZipLocation> &Location) = 0;
    // One user less; the last one writes the archive back. Nothing for null.
    virtual void Close(const Ref<IyChilkatZip> &ChilkatZip) = 0;
    // Writes every changed archive still held (at program end); raises the
    // first failure after trying them all.
    virtual void WriteAll() = 0;
};

class CyChilkatZipCache : public CyObject, public virtual IyChilkatZipCache {
public:
    void Open(const Ref<IyURL> &URL, Ref<IyChilkatZip> &ChilkatZip, Ref<IyChilkatZipLocation> &Location) override;
    // A failed write-back keeps the archive here with its changes, so the
    // next user works on them and the next last close writes them.
    void Close(const Ref<IyChilkatZip> &ChilkatZip) override;
    void WriteAll() override;

private:
    QMap<QString, Ref<IyChilkatZipCacheItem>> _Items;
};

// The process-wide cache, made on first use.
Ref<IyChilkatZipCache> ChilkatZipCache();
