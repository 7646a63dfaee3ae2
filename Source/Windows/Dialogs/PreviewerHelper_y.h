#pragma once
// Keeps a colour sample up to date: bound to the colour categories of the
// active scheme, it makes the colouring manager read them again and the
// sample repaint whenever the data below them changes.

#include "ModelView/ModelM_y.h"
#include "Windows/Editor/Previewer_y.h"

#include <QPointer>

class TyPreviewerHelper : public TyModelM {
    Q_OBJECT
public:
    explicit TyPreviewerHelper(QObject *Owner = nullptr) : TyModelM(Owner) {}

    TyPreviewer *getPreviewer() const { return _Previewer; }
    void setPreviewer(TyPreviewer *Value) { _Previewer = Value; }

    // Nothing while synchronising is suspended (BeginNoSynchronize).
    void Synchronize(bool Reset) override;

private:
    QPointer<TyPreviewer> _Previewer;
};
