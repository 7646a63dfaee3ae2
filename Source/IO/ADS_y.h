#pragma once
// The named data a file carries beside its content, kept across a save. On
// Linux these are the file's extended attributes in the "user." namespace
// ("user.xdg.origin.url"); a stream's name is the attribute's full name. A
// file system without extended attributes has no streams.
//
// CyADS lists and opens the streams of one file; CyADSStore holds all of
// them in memory and writes them into another file. Attribute values are at
// most XATTR_SIZE_MAX (64 KiB) on Linux, and reads never take more.

#include "IO/Streams_y.h"
#include "IO/URL_y.h"

#include <QByteArray>
#include <QList>

#include <vector>

// The largest value of one stream (the kernel's own limit).
inline constexpr Int64 cADSMaxSize = 65536;

class IyADS : public virtual IyObject {
public:
    virtual Ref<IyInputStream> OpenInputStream(const QString &Name) = 0;
    // Creates or empties the stream; its value is set when the output stream
    // is finished (IyFinishable) or released.
    virtual Ref<IyOutputStream> OpenOutputStream(const QString &Name) = 0;
    // 0 when listing fails (no such file, no extended attributes).
    virtual int32_t getCount() = 0;
    virtual QString getNames(int32_t Index) = 0;
};

class CyADS : public CyObject, public virtual IyADS {
public:
    explicit CyADS(const Ref<IyURL> &URL);
    Ref<IyInputStream> OpenInputStream(const QString &Name) override;
    Ref<IyOutputStream> OpenOutputStream(const QString &Name) override;
    int32_t getCount() override;
    QString getNames(int32_t Index) override;

    // The file's stream names; raises when they cannot be listed.
    TyArrayOfString GetAlternateDataStreamNames();

private:
    Ref<IyURL> _URL;
};

class IyADSStore : public virtual IyObject {
public:
    // Replaces the content by every stream of the file.
    virtual void Read(const Ref<IyURL> &URL) = 0;
    // Writes every stream held into the file; a file system that keeps no
    // extended attributes takes none and raises nothing.
    virtual void Write(const Ref<IyURL> &URL) = 0;
    virtual int32_t getCount() = 0;
    virtual QString getNames(int32_t Index) = 0;
};

class CyADSStore : public CyObject, public virtual IyADSStore {
public:
    CyADSStore() = default;
    void Read(const Ref<IyURL> &URL) override;
    void Write(const Ref<IyURL> &URL) override;
    int32_t getCount() override { return int32_t(_Names.size()); }
    // Raises the list's index error beyond the count.
    QString getNames(int32_t Index) override;
    // The bytes held under the name at Index.
    QByteArray getValues(int32_t Index);

private:
    TyArrayOfString _Names;
    std::vector<QByteArray> _Values;
};
