#pragma once
// Plain copying and pasting of text through the system clipboard. An object
// stands for one opening of the clipboard: copies collect what the clipboard
// will hold, Close hands it over (and raises when the clipboard does not
// take it); pastes read what the clipboard holds now. Formats are MIME types;
// Unicode text is "text/plain", its line breaks LF. The ANSI twins of the
// original have no counterpart on Linux, where text is Unicode.

#include "IO/Data_y.h"
#include "IO/FIFO_y.h"

#include <memory>

class QMimeData;

// The Unicode text format.
extern const char *const CF_UNICODETEXT_MIME;

class IyClipboard : public virtual IyObject {
public:
    // The data's bytes as UTF-16 text.
    virtual void CopyData(const Ref<IyData> &Data) = 0;
    virtual bool PasteData(Ref<IyData> &Data) = 0;
    virtual bool CanPasteData() = 0;
    // The FIFO's readable bytes as UTF-16 text; the FIFO is not consumed.
    virtual void CopyFIFO(const Ref<IyFIFO> &FIFO) = 0;
    virtual bool PasteFIFO(Ref<IyFIFO> &FIFO) = 0;
    virtual bool CanPasteFIFO() = 0;
    // Bytes under Format, up to a first zero byte.
    virtual void CopyTextA(const QString &Format, const QByteArray &A) = 0;
    virtual void CopyTextU(const QString &Format, const QString &U) = 0;
    virtual bool PasteTextA(const QString &Format, QByteArray &A) = 0;
    virtual bool PasteTextU(const QString &Format, QString &U) = 0;
    virtual bool CanPasteTextA(const QString &Format) = 0;
    virtual bool CanPasteTextU(const QString &Format) = 0;
    virtual void Clear() = 0;
    // Hands the copies over; raises "Cannot copy to the clipboard." when the
    // clipboard does not take them.
    virtual void Close() = 0;
};

class CyClipboard : public CyObject, public virtual IyClipboard {
public:
    CyClipboard();
    // Hands over what Close did not, silently.
    ~CyClipboard() override;

    void CopyData(const Ref<IyData> &Data) override;
    bool PasteData(Ref<IyData> &Data) override;
    bool CanPasteData() override;
    void CopyFIFO(const Ref<IyFIFO> &FIFO) override;
    bool PasteFIFO(Ref<IyFIFO> &FIFO) override;
    bool CanPasteFIFO() override;
    void CopyTextA(const QString &Format, const QByteArray &A) override;
    void CopyTextU(const QString &Format, const QString &U) override;
    bool PasteTextA(const QString &Format, QByteArray &A) override;
    bool PasteTextU(const QString &Format, QString &U) override;
    bool CanPasteTextA(const QString &Format) override;
    bool CanPasteTextU(const QString &Format) override;
    void Clear() override;
    void Close() override;

private:
    QMimeData &Pending();
    std::unique_ptr<QMimeData> _Pending;
};

void ClipboardCopyText(const QString &Text);
void ClipboardCopyFIFO(const Ref<IyFIFO> &FIFO);
QString ClipboardPasteText();
bool ClipboardCanPasteText();
