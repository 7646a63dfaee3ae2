#include "ModelView/ActionMenuHelper_y.h"

#include "Controls/KeyCodes_y.h"
#include "Controls/ShortCut_y.h"

#include <QHash>
#include <QMenu>
#include <QMenuBar>

namespace {

const char *const cMenuEntryAction = "menuEntryAction";

} // namespace

void SetMenuEntryAction(QAction *Entry, QAction *Action) {
    Entry->setProperty(cMenuEntryAction, QVariant::fromValue(QPointer<QObject>(Action)));
}

QAction *MenuEntryAction(QAction *Entry) {
    const QVariant value = Entry->property(cMenuEntryAction);
    if (auto *action = qobject_cast<QAction *>(value.value<QPointer<QObject>>().data()))
        return action;
    return Entry;
}

QKeySequence KeySequenceOfShortCutText(const QString &Text) {
    if (Text.isEmpty())
        return {};
    uint16_t key = 0;
    Qt::KeyboardModifiers modifiers;
    ShortCutToKey(TextToShortCut(Text), key, modifiers);
    if (!key)
        return {};
    // Letters and digits are their own Qt keys; the other keys are found by
    // the virtual key they map to.
    static const QHash<uint16_t, int> cQtKeys = [] {
        QHash<uint16_t, int> result;
        for (int k = Qt::Key_Escape; k <= Qt::Key_Direction_R; ++k)
            if (const uint16_t vk = VirtualKeyOf(k, Qt::NoModifier); vk && !result.contains(vk))
                result.insert(vk, k);
        for (int k = Qt::Key_Space; k <= Qt::Key_AsciiTilde; ++k)
            if (const uint16_t vk = VirtualKeyOf(k, Qt::NoModifier); vk && !result.contains(vk))
                result.insert(vk, k);
        return result;
    }();
    int qtKey = 0;
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z'))
        qtKey = key;
    else
        qtKey = cQtKeys.value(key, 0);
    return qtKey ? QKeySequence(QKeyCombination(modifiers, Qt::Key(qtKey))) : QKeySequence();
}

TyActionMenuHelper::~TyActionMenuHelper() {
    if (_Action)
        _Action->OnUpdate = nullptr;
    // Their handlers reach this helper: they go with it.
    for (const QPointer<TActionW> &entry : _Entries)
        delete entry.data();
}

void TyActionMenuHelper::setActionMainMenuBar(QMenuBar *Value) {
    _ActionMainMenuBar = Value;
    GetAsMV()->Update(true);
}

void TyActionMenuHelper::setAction(TActionW *Value) {
    if (_Action && _Action != Value)
        _Action->OnUpdate = nullptr;
    _Action = Value;
    if (Value) {
        Value->OnUpdate = [this](TActionW *) { UpdateAnchor(); };
        if (_Relation == TyActionMenuRelation::relSiblings)
            Value->setVisible(false);
    }
    GetAsMV()->Update(true);
}

void TyActionMenuHelper::setRelation(TyActionMenuRelation Value) {
    _Relation = Value;
    if (_Action && Value == TyActionMenuRelation::relSiblings)
        _Action->setVisible(false);
}

std::vector<TActionW *> TyActionMenuHelper::getEntries() const {
    std::vector<TActionW *> result;
    result.reserve(_Entries.size());
    for (const QPointer<TActionW> &entry : _Entries)
        if (entry)
            result.push_back(entry.data());
    return result;
}

QAction *TyActionMenuHelper::FindAnchorEntry(QMenu **Parent) const {
    if (Parent)
        *Parent = nullptr;
    if (!_ActionMainMenuBar || !_Action || _Action->objectName().isEmpty())
        return nullptr;
    // Each idle pass asks for the anchor: the entry found last is taken while
    // it still stands in a menu of the bar and still shows the anchor, so
    // that only a rebuilt menu is searched again.
    if (_AnchorEntry && _AnchorMenu && _AnchorTop && _AnchorTop->menu() == _AnchorMenu.data() &&
        _ActionMainMenuBar->actions().contains(_AnchorTop.data()) &&
        _AnchorMenu->actions().contains(_AnchorEntry.data()) &&
        MenuEntryAction(_AnchorEntry)->objectName() == _Action->objectName()) {
        if (Parent)
            *Parent = _AnchorMenu;
        return _AnchorEntry;
    }
    _AnchorEntry = nullptr;
    _AnchorMenu = nullptr;
    _AnchorTop = nullptr;
    // The bar's own entries and anything deeper than their menus are not
    // searched: the anchors stand in the menus of the bar.
    for (QAction *top : _ActionMainMenuBar->actions()) {
        QMenu *menu = top->menu();
        if (!menu)
            continue;
        for (QAction *item : menu->actions())
            if (MenuEntryAction(item)->objectName() == _Action->objectName()) {
                _AnchorEntry = item;
                _AnchorMenu = menu;
                _AnchorTop = top;
                if (Parent)
                    *Parent = menu;
                return item;
            }
    }
    return nullptr;
}

QMenu *TyActionMenuHelper::getMenu() const {
    QMenu *parent = nullptr;
    QAction *anchor = FindAnchorEntry(&parent);
    if (!anchor)
        return nullptr;
    return _Relation == TyActionMenuRelation::relChildren ? anchor->menu() : parent;
}

Ref<IyStringList> TyActionMenuHelper::List() {
    try {
        if (const Ref<IyStringList> list = GetAsMV()->getAsList())
            return list;
    } catch (const std::exception &) {
        // A list that cannot be read has no rows: the menu offers nothing.
    }
    return New<CyNilStringList>();
}

TActionW *TyActionMenuHelper::NewEntry() {
    // Beside the anchor, so that the entries take their images from its
    // action manager.
    auto *entry = new TActionW(_Action ? _Action->parent() : this);
    entry->OnExecute = [this](TActionW *Sender) {
        const int32_t index = Sender->data().toInt();
        if (OnExecute && index >= 0 && size_t(index) < _Rows.size())
            OnExecute(Sender, index, _Rows[size_t(index)].Value);
    };
    entry->OnUpdate = [this](TActionW *Sender) {
        const int32_t index = Sender->data().toInt();
        if (OnUpdate && index >= 0 && size_t(index) < _Rows.size())
            OnUpdate(Sender, index, _Rows[size_t(index)].Value);
        else
            Sender->setEnabled(true);
    };
    return entry;
}

void TyActionMenuHelper::ReadRows(const Ref<IyStringList> &List, std::vector<TyEntry> &Rows) {
    const int32_t count = List->getCount0();
    Rows.reserve(size_t(count));
    for (int32_t i = 0; i < count; ++i) {
        TyEntry row;
        row.Value = List->getCount1() > 0 ? List->getValueByIndex(i, 0) : QString();
        row.Text = row.Value;
        if (OnGetText)
            OnGetText(this, List, i, row.Text);
        if (OnGetHint)
            OnGetHint(this, List, i, row.Hint);
        if (OnGetImageIndex)
            OnGetImageIndex(this, List, i, row.ImageIndex);
        if (OnGetShortcut)
            OnGetShortcut(this, List, i, row.Shortcut);
        Rows.push_back(row);
    }
}

void TyActionMenuHelper::Synchronize(bool) {
    if (!getSynchronizing())
        return;
    // The settings the rows come from are as they were when last read: the
    // idle pass that asks again finds the entries as they are.
    uint64_t stamp = 0;
    try {
        stamp = getStamp();
    } catch (const std::exception &) {
        // Settings that cannot be reached are read as a list below.
    }
    QMenu *shown = getMenu();
    if (stamp != 0 && stamp == _RowsStamp && (!shown || _Entries.size() == _Rows.size()))
        return;
    _RowsStamp = stamp;
    std::vector<TyEntry> rows;
    try {
        ReadRows(List(), rows);
    } catch (const std::exception &) {
        // Rows that cannot be read make no entries.
        rows.clear();
    }
    _RowCount = int32_t(rows.size());
    QMenu *parent = nullptr;
    QAction *anchor = FindAnchorEntry(&parent);
    if (!anchor)
        return;
    const bool children = _Relation == TyActionMenuRelation::relChildren;
    if (anchor->isVisible() != children)
        anchor->setVisible(children);
    QMenu *menu = children ? anchor->menu() : parent;
    if (!menu || (rows == _Rows && _Entries.size() == rows.size()))
        return;
    _Rows = std::move(rows);
    // The entries after the anchor in its menu end before this action.
    QAction *before = nullptr;
    if (menu && _Relation == TyActionMenuRelation::relSiblings) {
        const QList<QAction *> items = menu->actions();
        qsizetype at = items.indexOf(anchor);
        if (at >= 0)
            at += qsizetype(_Entries.size()) + 1;
        before = at >= 0 && at < items.size() ? items[at] : nullptr;
    }
    while (_Entries.size() > _Rows.size()) {
        TActionW *gone = _Entries.back();
        _Entries.pop_back();
        if (!gone)
            continue;
        if (menu)
            menu->removeAction(gone);
        gone->OnExecute = nullptr;
        gone->OnUpdate = nullptr;
        gone->deleteLater();
    }
    while (_Entries.size() < _Rows.size()) {
        TActionW *entry = NewEntry();
        if (menu)
            menu->insertAction(before, entry);
        _Entries.push_back(entry);
    }
    for (size_t i = 0; i < _Rows.size(); ++i)
        if (TActionW *entry = _Entries[i]) {
            const TyEntry &row = _Rows[i];
            SetActionEntry(entry, int32_t(i), row.Text, row.Hint, row.ImageIndex, row.Shortcut);
        }
}

void SetActionEntry(TActionW *Entry, int32_t Index, const QString &Text, const QString &Hint, int32_t ImageIndex,
                    const QString &Shortcut) {
    if (Entry->data() != QVariant(Index))
        Entry->setData(Index);
    // Qt repaints only what a setter changes.
    if (Entry->getCaptionW() != Text)
        Entry->setCaptionW(Text);
    if (Entry->getHintW() != Hint)
        Entry->setHintW(Hint);
    if (Entry->getImageIndex() != ImageIndex)
        Entry->setImageIndex(ImageIndex);
    const QKeySequence shortcut = KeySequenceOfShortCutText(Shortcut);
    if (Entry->shortcut() != shortcut)
        Entry->setShortcut(shortcut);
}

void TyActionMenuHelper::UpdateAnchor() {
    if (OnUpdateHelper)
        OnUpdateHelper(this);
    else
        Synchronize(true);
    if (!_Action)
        return;
    if (OnUpdateAction)
        OnUpdateAction(_Action);
    else
        _Action->setEnabled(_RowCount > 0);
}
