#pragma once
// The resources of a translation catalogue: listing them, reading and writing
// single resources, string-table blocks and form texts, and running a
// listener (DFMTranslator_y) over every form and every string-table string.
//
// The catalogue holds what the program file holds built in:
// - string-table blocks (type 6): block N holds the resource strings
//   numbered 16 (N - 1) to 16 (N - 1) + 15; each of its 16 entries is a
//   16-bit little-endian length in UTF-16 code units and that many code
//   units, no terminator; an absent string has length 0;
// - the names of the resource strings (type "STRINGNAMES", ID 1): for each
//   number in order its context and built-in text, which is how a lookup
//   finds its number;
// - forms (type 10, named by the form's name): "TWF0", a uint32 count and per
//   text its object name, class names, property name and value, each a
//   uint32 length and UTF-16 code units.

#include "Collections/ResourceStrings_y.h"
#include "IO/Streams_y.h"
#include "Localization/DFMTranslator_y.h"
#include "Localization/ResourcesHandles_y.h"

#include <QStringList>

enum class TyResourceType { rtData, rtString, rtUnknown };

inline constexpr Cardinal cResourceTypeString = 6;
inline constexpr Cardinal cResourceTypeData = 10;
inline constexpr char cResourceTypeStringNames[] = "STRINGNAMES";
inline constexpr int cResourceBlockSize = 16;

class IyResourceBlock : public virtual IyFinishable {
public:
    // Index 0 to 15.
    virtual QString getValues(int32_t Index) = 0;
    virtual void setValues(int32_t Index, const QString &Value) = 0;
    // Queues the 16 strings as the block's new data (also when unchanged).
    void Finish() override = 0;
};

class IyResource : public virtual IyObject {
public:
    virtual Ref<IyInputStream> OpenInputStream() = 0;
    virtual Ref<IyOutputStream> OpenOutputStream() = 0;
    virtual Ref<IyResourceID> getID() = 0;
    virtual Ref<IyResourceID> getResType() = 0;
    virtual TyResourceType getType_() = 0;
    virtual Ref<IyResourceBlock> getAsResourceBlock() = 0;
    virtual TyFormTexts getAsFormTexts() = 0;
    // Queues the texts as the form's new data.
    virtual void setAsFormTexts(const TyFormTexts &FormTexts) = 0;
};

class IyResources : public virtual IyFinishable {
public:
    virtual int32_t getCount() = 0;
    virtual Ref<IyResource> getResources(int32_t Index) = 0;
    // Writes every queued update into the file; raises on failure.
    void Finish() override = 0;
};

class IyResourcesTranslator : public virtual IyObject {
public:
    // Runs the listener over every form and string-table string of the
    // catalogue at Path and writes the result back; a failed write raises.
    virtual void Translate(const QString &Path, const Ref<IyDFMTranslatorListener> &DFMTranslatorListener) = 0;
};

class CyResourceBlock : public CyObject, public virtual IyResourceBlock {
public:
    CyResourceBlock(const Ref<IyResourcesHandles> &ResourcesHandles, const Ref<IyResourceID> &ID);
    // Without Finish the block is queued silently.
    ~CyResourceBlock() override;
    QString getValues(int32_t Index) override;
    void setValues(int32_t Index, const QString &Value) override;
    void Finish() override;

private:
    Ref<IyResourcesHandles> _ResourcesHandles;
    Ref<IyResourceID> _ID;
    QStringList _Values;
    bool _Finished = false;
    TyFinishAtRelease _Release;
};

class CyResource : public CyObject, public virtual IyResource {
public:
    CyResource(const Ref<IyResourcesHandles> &ResourcesHandles, const Ref<IyResourceID> &ID,
               const Ref<IyResourceID> &ResType);
    Ref<IyInputStream> OpenInputStream() override;
    Ref<IyOutputStream> OpenOutputStream() override;
    Ref<IyResourceID> getID() override { return _ID; }
    Ref<IyResourceID> getResType() override { return _ResType; }
    TyResourceType getType_() override;
    Ref<IyResourceBlock> getAsResourceBlock() override;
    TyFormTexts getAsFormTexts() override;
    void setAsFormTexts(const TyFormTexts &FormTexts) override;

private:
    QByteArray ReadAll();
    Ref<IyResourcesHandles> _ResourcesHandles;
    Ref<IyResourceID> _ID;
    Ref<IyResourceID> _ResType;
};

class CyResources : public CyObject, public virtual IyResources {
public:
    explicit CyResources(const QString &Path);
    int32_t getCount() override { return int32_t(_Rows.size()); }
    Ref<IyResource> getResources(int32_t Index) override;
    void Finish() override { _ResourcesHandles->Finish(); }

private:
    Ref<IyResourcesHandles> _ResourcesHandles;
    std::vector<std::pair<Ref<IyResourceID>, Ref<IyResourceID>>> _Rows; // ID, type
};

class CyResourcesTranslator : public CyObject, public virtual IyResourcesTranslator {
public:
    void Translate(const QString &Path, const Ref<IyDFMTranslatorListener> &DFMTranslatorListener) override;
};

// Writes the program's built-in catalogue (every registered resource string
// and form, untranslated) to Path atomically; raises on failure.
void WriteProgramResources(const QString &Path);
// The resources of that catalogue.
TyResourceEntries ProgramResources();

// The data formats above.
QStringList DecodeStringBlock(const QByteArray &Data);
// Raises for a string longer than a string table can hold (65535 code units).
QByteArray EncodeStringBlock(const QStringList &Values);
std::vector<TyResourceStringEntry> DecodeStringNames(const QByteArray &Data);
QByteArray EncodeStringNames(const std::vector<TyResourceStringEntry> &Names);
bool IsFormTextsData(const QByteArray &Data);
TyFormTexts DecodeFormTexts(const QByteArray &Data);
QByteArray EncodeFormTexts(const TyFormTexts &FormTexts);
