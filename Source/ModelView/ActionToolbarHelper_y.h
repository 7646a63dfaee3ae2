#pragma once
// Binds the rows of a model's list to the buttons of a toolbar: every
// button of the bar is one generated action, one per row, asking its text,
// hint, image and shortcut of the events like the menu helper's entries.

#include "Collections/StringList_y.h"
#include "Controls/ActionBars_y.h"
#include "ModelView/ModelM_y.h"

#include <QPointer>

#include <functional>
#include <vector>

class TyActionToolbarHelper : public TyModelM {
    Q_OBJECT
public:
    using TyTextEvent =
        std::function<void(TyActionToolbarHelper *Sender, const Ref<IyStringList> &List, int32_t Index, QString &Text)>;
    using TyImageIndexEvent = std::function<void(TyActionToolbarHelper *Sender, const Ref<IyStringList> &List,
                                                 int32_t Index, int32_t &ImageIndex)>;
    using TyEntryEvent = std::function<void(TActionW *Sender, int32_t Index, const QString &Caption)>;

    explicit TyActionToolbarHelper(QObject *Owner = nullptr) : TyModelM(Owner) {}
    ~TyActionToolbarHelper() override;

    TActionToolBarW *getActionToolbar() const { return _ActionToolbar; }
    void setActionToolbar(TActionToolBarW *Value);

    TyEntryEvent OnExecute;
    TyTextEvent OnGetHint;
    TyImageIndexEvent OnGetImageIndex;
    TyTextEvent OnGetShortcut;
    TyTextEvent OnGetText;
    TyEntryEvent OnUpdate;
    std::function<void(TActionW *Sender)> OnUpdateAction;
    std::function<void(TyActionToolbarHelper *Sender)> OnUpdateHelper;

    // Makes the bar's buttons mirror the list.
    void Synchronize(bool Reset) override;
    std::vector<TActionW *> getEntries() const;
    // An update handler for an action that stands for the list: the
    // helper's event, then the action's event or, without one, enabled
    // while there are rows.
    void UpdateAction(TActionW *Sender);

private:
    Ref<IyStringList> List();
    TActionW *NewEntry();
    // The row's first column, read when the entry runs; empty when the row
    // is gone.
    QString Caption(int32_t Index);

    QPointer<TActionToolBarW> _ActionToolbar;
    std::vector<QPointer<TActionW>> _Entries;
};
