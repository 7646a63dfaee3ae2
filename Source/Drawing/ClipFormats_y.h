#pragma once
// Clipboard formats and their table. A format converts between one MIME type
// of a QMimeData and clip data; the process-wide table holds the formats in
// order of preference: it reads a drop or the clipboard by trying its
// formats in that order, renders a requested format for the program's own
// drags, and enumerates the formats it offers.

#include "Collections/Fast/FastDictionary_y.h"
#include "Drawing/ClipData_y.h"

class QMimeData;

enum class TyClipFormatSupport { supMultiURL, supSingleURL, supMultiPath, supSinglePath, supText, supNone };

// Results of the format enumerator.
constexpr int32_t CLIP_S_OK = 0;
constexpr int32_t CLIP_S_FALSE = 1;
constexpr int32_t CLIP_E_NOTIMPL = int32_t(0x80004001);

class IyClipFormat : public virtual IyObject {
public:
    // Renders ClipData in this format into StgMedium; raises when the clip
    // data has nothing this format carries or the format cannot render.
    virtual void GetDropSourceClipData(const QString &FormatEtc, const Ref<IyClipData> &ClipData,
                                       QMimeData &StgMedium) = 0;
    // Reads the block that DataObject delivered for this format into
    // ClipData (cleared first); raises when it cannot be read.
    virtual void GetDropTargetClipData(const QMimeData &DataObject, const QByteArray &StgMedium,
                                       Ref<IyClipData> &ClipData) = 0;
    // The MIME type.
    virtual QString getFormatEtc() = 0;
    virtual QString getName() = 0;
    virtual TyClipFormatSupport getSupport() = 0;
    virtual bool getUnicode() = 0;
};

class CyClipFormat : public CyObject, public virtual IyClipFormat {
public:
    void GetDropSourceClipData(const QString &FormatEtc, const Ref<IyClipData> &ClipData,
                               QMimeData &StgMedium) override;
    void GetDropTargetClipData(const QMimeData &DataObject, const QByteArray &StgMedium,
                               Ref<IyClipData> &ClipData) override;
    // The order of preference: more URL-like support first, then Unicode,
    // then the name, then identity.
    Int64 CompareToObject(const Ref<IyObject> &O) override;
};

class IyEnumFormatEtc : public virtual IyObject {
public:
    // Hands out one element per call whatever Count asks for: the next
    // format's MIME type, empty when that format cannot render the clip data.
    virtual int32_t Next(int32_t Count, QString &Element, int32_t *Fetched) = 0;
    virtual int32_t Skip(int32_t Count) = 0;
    virtual int32_t Reset() = 0;
    virtual int32_t Clone(Ref<IyEnumFormatEtc> &Enum) = 0;
};

class IyClipFormats : public virtual IyObject {
public:
    // Accepts only the known format names ("Unsupported ClipFormat: "%s".").
    virtual void Add(const Ref<IyClipFormat> &ClipFormat) = 0;
    virtual void GetDropSourceClipData(const QString &FormatEtc, const Ref<IyClipData> &ClipData,
                                       QMimeData &StgMedium) = 0;
    // Always gives ClipData a new clip data object; raises "Unsupported
    // DataObject." when no format can read it.
    virtual void GetDropTargetClipData(const QMimeData &DataObject, Ref<IyClipData> &ClipData) = 0;
    virtual Ref<IyEnumFormatEtc> OpenEnumFormatEtc(const Ref<IyClipData> &ClipData) = 0;
    virtual int32_t getCount() = 0;
    virtual Ref<IyClipFormat> getClipFormat(int32_t Index) = 0;
};

class CyClipFormats : public CyObject, public virtual IyClipFormats {
public:
    CyClipFormats();
    void Add(const Ref<IyClipFormat> &ClipFormat) override;
    void GetDropSourceClipData(const QString &FormatEtc, const Ref<IyClipData> &ClipData,
                               QMimeData &StgMedium) override;
    void GetDropTargetClipData(const QMimeData &DataObject, Ref<IyClipData> &ClipData) override;
    Ref<IyEnumFormatEtc> OpenEnumFormatEtc(const Ref<IyClipData> &ClipData) override;
    int32_t getCount() override;
    Ref<IyClipFormat> getClipFormat(int32_t Index) override;
    QString getToStr() override;

private:
    Ref<IyFastObjectDictionary<IyClipFormat>> _ClipFormats;
};

class CyEnumFormatEtc : public CyObject, public virtual IyEnumFormatEtc {
public:
    CyEnumFormatEtc(const Ref<IyClipFormats> &ClipFormats, const Ref<IyClipData> &ClipData);
    int32_t Next(int32_t Count, QString &Element, int32_t *Fetched) override;
    int32_t Skip(int32_t Count) override;
    int32_t Reset() override;
    int32_t Clone(Ref<IyEnumFormatEtc> &Enum) override;

private:
    Ref<IyClipFormats> _ClipFormats;
    Ref<IyClipData> _ClipData;
    int32_t _Index = -1;
};

// The process-wide table, made and filled with the program's formats on
// first use.
Ref<IyClipFormats> ClipFormats();

// "[<MIME type> - <name>]" for messages.
QString ClipboardFormatToStr(const QString &Format);
