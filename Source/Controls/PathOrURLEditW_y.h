#pragma once
// The field for a local path or the URL of a file or folder: an edit that
// takes the first of the files or folders dropped on it (copied, never
// moved) and underlines its text as an error whenever the text names
// nothing it accepts.

#include "Controls/EditW_y.h"
#include "Controls/WinControl_y.h"

class TPathOrURLEditW : public TWinControlWrapper {
    Q_OBJECT
public:
    explicit TPathOrURLEditW(QWidget *Owner = nullptr);

    // The text names a file (AcceptFiles) or a folder (AcceptFolders) by
    // its form alone; never raises.
    virtual bool IsAccepted(const QString &PathOrURL);
    virtual void DragDropEvent(const Ref<IyDragDropEvent> &DragDropEvent, bool &Accept);

    TEditW *getEditW() const { return _EditW; }
    QString getPathOrURL() const { return _EditW->getText(); }
    void setPathOrURL(const QString &Value) { _EditW->setText(Value); }
    bool getPathOrURLIsReal() const { return _PathOrURLIsReal; }
    void setPathOrURLIsReal(bool Value) { _PathOrURLIsReal = Value; }
    bool getAcceptFiles() const { return _AcceptFiles; }
    void setAcceptFiles(bool Value) { _AcceptFiles = Value; }
    bool getAcceptFolders() const { return _AcceptFolders; }
    void setAcceptFolders(bool Value) { _AcceptFolders = Value; }
    TBorderStyle getBorderStyle() override { return _EditW->getBorderStyle(); }
    void setBorderStyle(TBorderStyle Value) override { _EditW->setBorderStyle(Value); }

protected:
    QWidget *CreateWinControl() override;
    virtual void SizeEvent();

private:
    TEditW *_EditW = nullptr;
    bool _AcceptFiles = true;
    bool _AcceptFolders = true;
    bool _PathOrURLIsReal = true;
};

class CyPathOrURLEditWPainter : public CyObject, public virtual IyTextPainter {
public:
    explicit CyPathOrURLEditWPainter(TPathOrURLEditW *PathOrURLEditW) : _PathOrURLEditW(PathOrURLEditW) {}
    void PaintText(const QString &Text, TyArrayOfColor &BGColors, TyArrayOfColor &FGColors,
                   TyArrayOfFontStyles &Styles) override;

private:
    TPathOrURLEditW *_PathOrURLEditW;
};
