#pragma once
// The one-line strip under every editor: the message of the error marker
// nearest to the caret, with its severity icon in front. It keeps no list of
// its own; it reads the editor's markers each time it is opened.

#include "Windows/Controls/WinControlW_y.h"

#include <functional>

class TxEditor;
class TySVGImageList;
class IxMarkupMarker;
class IyXMLErr;
class IyGUID;

using TyXMLErrorBarClickEvent =
    std::function<void(const Ref<IyGUID> &Marker, bool MarkerVisible, const Ref<IyXMLErr> &XMLErr)>;

class TyXMLErrorBar : public TWinControlW {
    Q_OBJECT
public:
    explicit TyXMLErrorBar(QWidget *Owner = nullptr);
    ~TyXMLErrorBar() override;

    // Shows the visible marker nearest to the editor's caret (or an empty bar).
    virtual void Open(TxEditor *Editor);
    // Forgets editor and marker; the bar stays, empty.
    virtual void Close();
    virtual void UpdateLayout();
    virtual bool MouseIsWithinMarkupMarkerReason();
    virtual TySVGImageList *getSeverityImages() { return _SeverityImages; }
    // Not owned; setting it lays the bar out again.
    virtual void setSeverityImages(TySVGImageList *Value);

    TyXMLErrorBarClickEvent getOnClick() const { return _OnClick; }
    void setOnClick(const TyXMLErrorBarClickEvent &Value) { _OnClick = Value; }

private:
    TySVGImageList *_SeverityImages = nullptr;
    TyXMLErrorBarClickEvent _OnClick;
};
