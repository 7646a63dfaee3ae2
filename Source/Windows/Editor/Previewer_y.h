#pragma once
// The read-only editor of the colours page: it shows a sample file of a
// colour category and, for the editor's own category, one marker of each
// error severity and a selection, so that every editor colour can be judged.

#include "Controls/WinControl_y.h"
#include "IO/Streams_y.h"
#include "IO/URL_y.h"

class TxEditor;
class IxMarkupPoint;

class TyPreviewer : public TWinControlWrapper {
    Q_OBJECT
public:
    explicit TyPreviewer(QWidget *Owner = nullptr);

    virtual void Preview(const Ref<IyURL> &BaseURL, bool BaseURLIsReal,
                         const Ref<IyBufferedInputStream> &BufferedInputStream, bool IsText);
    // Opens the URL through the file systems; their failure passes on.
    virtual void Preview(const Ref<IyURL> &URL, bool IsText);
    // The sample markers and selection again (the markers of an earlier run
    // are replaced, not added to).
    virtual void UpdateErrorAndSelection();
    virtual void LeaveEvent(QObject *Sender);
    virtual void MoveToEvent(QObject *Sender, const Ref<IxMarkupPoint> &OldMarkupPoint1,
                             const Ref<IxMarkupPoint> &OldMarkupPoint2, const Ref<IxMarkupPoint> &NewMarkupPoint1,
                             const Ref<IxMarkupPoint> &NewMarkupPoint2);
    virtual TxEditor *getEditor();

protected:
    QWidget *CreateWinControl() override;
    void ExitWinControlEvent(QObject *Sender) override { LeaveEvent(Sender); }

private:
    bool _IsText = false;
};
