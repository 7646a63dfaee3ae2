#pragma once
// The one-line strip under every editor: the message of the error marker
// nearest to the caret, with its severity icon in front. It keeps no list of
// its own; it reads the editor's markers each time it is opened.

#include "Controls/WinControlW_y.h"

#include <QPoint>
#include <QString>

#include <functional>

class TxEditor;
class TySVGImageList;
class IxMarkupMarker;
class IyMarkupError;
class IyGUID;
enum class TyXMLErrSeverity : uint8_t;

using TyXMLErrorBarClickEvent =
    std::function<void(const Ref<IyGUID> &Marker, bool MarkerVisible, const Ref<IyMarkupError> &XMLErr)>;

class TyXMLErrorBar : public TWinControlW {
    Q_OBJECT
public:
    explicit TyXMLErrorBar(QWidget *Owner = nullptr);
    ~TyXMLErrorBar() override;

    // Shows the visible marker nearest to the editor's caret (or an empty bar).
    virtual void Open(TxEditor *Editor);
    // Forgets editor and marker; the bar stays, empty.
    virtual void Close();
    // Height, icon point and message rectangle.
    virtual void UpdateLayout();
    // The mouse is over the message of a shown marker that is no OK message.
    virtual bool MouseIsWithinMarkupMarkerReason();
    virtual TySVGImageList *getSeverityImages() { return _SeverityImages; }
    // Not owned; setting it lays the bar out again.
    virtual void setSeverityImages(TySVGImageList *Value);

    TyXMLErrorBarClickEvent getOnClick() const { return _OnClick; }
    void setOnClick(const TyXMLErrorBarClickEvent &Value) { _OnClick = Value; }

    // The icon of a severity in the hosts' lists (warning, error, success);
    // -1 for none.
    static int32_t SeverityImageIndex(TyXMLErrSeverity Severity);

    // What the bar shows and where, for its hosts and tests.
    TxEditor *getEditor() const { return _Editor; }
    Ref<IxMarkupMarker> getMarkupMarker() const;
    QPoint getMarkupMarkerIconPoint() const { return _MarkupMarkerIconPoint; }
    QString getMarkupMarkerReason() const { return _MarkupMarkerReason; }
    int32_t getMarkupMarkerReasonCount() const { return _MarkupMarkerReasonCount; }
    TyRect getMarkupMarkerReasonRect() const { return _MarkupMarkerReasonRect; }
    int32_t getSeverityImageIndex() const { return _SeverityImageIndex; }

protected:
    void HintShowEvent(int32_t &X, int32_t &Y, QString &Tooltip, QRect &CursorRect) override;
    void MouseEnterEvent() override;
    void MouseLeaveEvent() override;
    void MouseMoveEvent(int32_t X, int32_t Y, Qt::KeyboardModifiers Keys) override;
    void LeftButtonDownEvent(int32_t X, int32_t Y, Qt::KeyboardModifiers Keys) override;
    void FontChangedEvent() override;
    void PaintBGEvent() override;
    void PaintFGEvent() override;

private:
    // The hand over the message of an error, else the bar's own cursor;
    // then a repaint.
    void UpdateCursor();
    // The closed state's fields, the icon index aside.
    void Forget(TxEditor *Editor, int32_t ReasonCount);

    // A plain pointer: the bar never reaches the editor after Open, and the
    // host frees both with their page.
    TxEditor *_Editor = nullptr;
    Ref<IxMarkupMarker> _MarkupMarker;
    QPoint _MarkupMarkerIconPoint{-1, -1};
    QString _MarkupMarkerReason;
    int32_t _MarkupMarkerReasonCount = -1;
    // Right and bottom edges excluded; all -1 until laid out.
    TyRect _MarkupMarkerReasonRect{-1, -1, -1, -1};
    bool _MouseInControl = false;
    int32_t _SeverityImageIndex = -1;
    TySVGImageList *_SeverityImages = nullptr;
    TyXMLErrorBarClickEvent _OnClick;
};

// The workbench's image-list walk lays every error bar it meets out again
// once the icon lists have their new sizes; the module list installs this.
void InstallXMLErrorBarImageListsAdjusted();
void UninstallXMLErrorBarImageListsAdjusted();
