#pragma once
// The program's clipboard formats: its own URL list (UTF-16 URLs, each ended
// by a line feed, closed by an empty line) under its own MIME type, URL lists
// as text/uri-list, HTML (read only) and Unicode text. On Linux files arrive
// as text/uri-list; the shell's ID lists, file drops, virtual files and the
// ANSI twins of URL and text formats have no counterpart.

#include "Drawing/ClipFormats_y.h"

// The MIME type of the program's own URL list.
extern const char *const TarnwickURLsMIMEType;

class CyURLsClipFormat : public CyClipFormat {
public:
    void GetDropSourceClipData(const QString &FormatEtc, const Ref<IyClipData> &ClipData,
                               QMimeData &StgMedium) override;
    void GetDropTargetClipData(const QMimeData &DataObject, const QByteArray &StgMedium,
                               Ref<IyClipData> &ClipData) override;
    QString getFormatEtc() override;
    QString getName() override { return QStringLiteral("Quintle - URLs"); }
    TyClipFormatSupport getSupport() override { return TyClipFormatSupport::supMultiURL; }
    bool getUnicode() override { return true; }
};

class CyURIListClipFormat : public CyClipFormat {
public:
    void GetDropSourceClipData(const QString &FormatEtc, const Ref<IyClipData> &ClipData,
                               QMimeData &StgMedium) override;
    void GetDropTargetClipData(const QMimeData &DataObject, const QByteArray &StgMedium,
                               Ref<IyClipData> &ClipData) override;
    QString getFormatEtc() override { return QStringLiteral("text/uri-list"); }
    QString getName() override { return QStringLiteral("text/uri-list"); }
    TyClipFormatSupport getSupport() override { return TyClipFormatSupport::supMultiURL; }
    bool getUnicode() override { return true; }
};

class CyHTMLFormatClipFormat : public CyClipFormat {
public:
    void GetDropTargetClipData(const QMimeData &DataObject, const QByteArray &StgMedium,
                               Ref<IyClipData> &ClipData) override;
    QString getFormatEtc() override { return QStringLiteral("text/html"); }
    QString getName() override { return QStringLiteral("HTML Format"); }
    TyClipFormatSupport getSupport() override { return TyClipFormatSupport::supText; }
    bool getUnicode() override { return true; }
};

class CyTextWClipFormat : public CyClipFormat {
public:
    void GetDropSourceClipData(const QString &FormatEtc, const Ref<IyClipData> &ClipData,
                               QMimeData &StgMedium) override;
    void GetDropTargetClipData(const QMimeData &DataObject, const QByteArray &StgMedium,
                               Ref<IyClipData> &ClipData) override;
    QString getFormatEtc() override { return QStringLiteral("text/plain"); }
    QString getName() override { return QStringLiteral("Quintle - TextW"); }
    TyClipFormatSupport getSupport() override { return TyClipFormatSupport::supText; }
    bool getUnicode() override { return true; }
};

// The block layouts, for the formats and their tests.
QByteArray EncodeURLsBlock(const TyArrayOfString &URLs);
// Complete lines only: a block without its closing empty line, or with an
// odd last byte, is cut at its end.
TyArrayOfString DecodeURLsBlock(const QByteArray &Block);
// The fragment between the markers when the HTML has them, else the whole
// HTML; text that is not valid UTF-8 (or UTF-16 with a byte-order mark)
// raises.
QString DecodeHTMLBlock(const QByteArray &Block);
