#pragma once
// Binds the rows of a model's list to entries of a menu: one action per row
// under an anchor action, either as the anchor's submenu (relChildren) or
// following the hidden anchor in its own menu (relSiblings). The anchor is
// looked up by name in the menus of the menu bar, one level down; without
// the bar or the anchor nothing is generated. The entries ask their texts,
// hints, images and shortcuts of the events; an entry's execution reports
// its row and the row's first column. The anchor's update brings the
// entries in step; an unchanged list changes nothing on screen.

#include "Collections/StringList_y.h"
#include "Controls/ActionBars_y.h"
#include "ModelView/ModelM_y.h"

#include <QKeySequence>
#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

class QMenu;
class QMenuBar;

enum class TyActionMenuRelation { relChildren, relSiblings };

// A sub-model: Model and XPath name the list; it synchronises with its tree
// while Synchronizing.
class TyActionMenuHelper : public TyModelM {
    Q_OBJECT
public:
    using TyTextEvent =
        std::function<void(TyActionMenuHelper *Sender, const Ref<IyStringList> &List, int32_t Index, QString &Text)>;
    using TyImageIndexEvent = std::function<void(TyActionMenuHelper *Sender, const Ref<IyStringList> &List,
                                                 int32_t Index, int32_t &ImageIndex)>;
    using TyEntryEvent = std::function<void(TActionW *Sender, int32_t Index, const QString &Caption)>;

    explicit TyActionMenuHelper(QObject *Owner = nullptr) : TyModelM(Owner) {}
    ~TyActionMenuHelper() override;

    QMenuBar *getActionMainMenuBar() const { return _ActionMainMenuBar; }
    void setActionMainMenuBar(QMenuBar *Value);
    TActionW *getAction() const { return _Action; }
    // Takes over the anchor's update handler (and hides a sibling anchor).
    void setAction(TActionW *Value);
    TyActionMenuRelation getRelation() const { return _Relation; }
    void setRelation(TyActionMenuRelation Value);

    TyEntryEvent OnExecute;
    TyTextEvent OnGetHint;
    TyImageIndexEvent OnGetImageIndex;
    TyTextEvent OnGetShortcut;
    TyTextEvent OnGetText;
    TyEntryEvent OnUpdate;
    std::function<void(TActionW *Sender)> OnUpdateAction;
    std::function<void(TyActionMenuHelper *Sender)> OnUpdateHelper;

    // Brings the entries in step with the list; nothing is touched when
    // every entry would stay as it is.
    void Synchronize(bool Reset) override;
    // The entries as they stand (the manager may have freed some already).
    std::vector<TActionW *> getEntries() const;
    // The anchor's entry in the menu bar: the first entry of a top-level
    // menu whose action has the anchor's name, with the menu it stands in.
    QAction *FindAnchorEntry(QMenu **Parent = nullptr) const;
    // The menu the entries are shown in (null without the anchor's entry).
    QMenu *getMenu() const;
    // The model's list as it stands now (the null table without a model).
    Ref<IyStringList> getList() { return List(); }
    // The anchor's update: the helper's event, then the entries, then the
    // anchor's own event or, without one, enabled while there are rows.
    void UpdateAnchor();

private:
    struct TyEntry {
        QString Text, Hint, Shortcut, Value;
        int32_t ImageIndex = -1;
        bool operator==(const TyEntry &) const = default;
    };
    Ref<IyStringList> List();
    void ReadRows(const Ref<IyStringList> &List, std::vector<TyEntry> &Rows);
    TActionW *NewEntry();

    // The stamp the rows were read at: rows read at the same stamp of the
    // model's document are read again only when the entries are not there.
    uint64_t _RowsStamp = 0;
    QPointer<QMenuBar> _ActionMainMenuBar;
    QPointer<TActionW> _Action;
    // The anchor's entry as last found, the menu it stands in and that
    // menu's entry in the bar.
    mutable QPointer<QAction> _AnchorEntry, _AnchorTop;
    mutable QPointer<QMenu> _AnchorMenu;
    TyActionMenuRelation _Relation = TyActionMenuRelation::relChildren;
    std::vector<QPointer<TActionW>> _Entries;
    std::vector<TyEntry> _Rows;
    int32_t _RowCount = 0;
};

// A menu entry that shows Action under a caption of its own stands for it:
// the helpers find an anchor through such an entry as through the action.
void SetMenuEntryAction(QAction *Entry, QAction *Action);
QAction *MenuEntryAction(QAction *Entry);

// Sets each property of a generated entry that differs from the wanted one,
// so that an unchanged row repaints nothing.
void SetActionEntry(TActionW *Entry, int32_t Index, const QString &Text, const QString &Hint, int32_t ImageIndex,
                    const QString &Shortcut);

// The key sequence of a shortcut text as the shortcut dialog writes it
// ("Ctrl+Shift+1", translated key names); empty when the text is none.
QKeySequence KeySequenceOfShortCutText(const QString &Text);
