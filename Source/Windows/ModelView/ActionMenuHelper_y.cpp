/*
 * Keeps a run of menu actions in step with the rows of a list, one action per row, placed after an
 * anchor action or in its submenu. The anchor's OnUpdate drives it: UpdateAnchor leads to
 * Synchronize, which reads the rows, compares them with those held in _Rows and adds, drops or
 * refreshes entries. An entry knows its row only by the index in its data, and its handlers look
 * the value up in _Rows when they run. Entry i and row i must therefore stay paired.
 */
#include "Windows/ModelView/ActionMenuHelper_y.h"

#include "Windows/Controls/KeyCodes_y.h"
#include "Windows/Controls/ShortCut_y.h"

#include <QHash>
#include <QMenu>
#include <QMenuBar>

// Goes by way of the virtual key, because the parser yields one while Qt wants its own key code.
// Empty text, or text without a key, gives an empty sequence, and setting that clears a shortcut.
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
        // This range goes first and a later insert never replaces an earlier one, so a key found
        // here wins over a printable character with the same virtual key.
        for (int k = Qt::Key_Escape; k <= Qt::Key_Direction_R; ++k)
            if (const uint16_t vk = VirtualKeyOf(k, Qt::NoModifier); vk && !result.contains(vk))
                result.insert(vk, k);
        for (int k = Qt::Key_Space; k <= Qt::Key_AsciiTilde; ++k)
            if (const uint16_t vk = VirtualKeyOf(k, Qt::NoModifier); vk && !result.contains(vk))
                result.insert(vk, k);
        return result;
    }();
    int qtKey = 0;
    // For example 'S' is 0x53 in both numberings, while F5 has to be looked up. A key missing from
    // the table gives 0 and so an empty sequence.
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z'))
        qtKey = key;
    else
        qtKey = cQtKeys.value(key, 0);
    return qtKey ? QKeySequence(QKeyCombination(modifiers, Qt::Key(qtKey))) : QKeySequence();
}

// The update handler captures this helper, so it has to come off an action that lives on.
TyActionMenuHelper::~TyActionMenuHelper() {
    if (_Action)
        _Action->OnUpdate = nullptr;
}

void TyActionMenuHelper::setAction(TActionW *Value) {
    _Action = Value;
    if (!Value)
        return;
    Value->OnUpdate = [this](TActionW *) { UpdateAnchor(); };
    // Among siblings the anchor only marks where the entries begin. setRelation hides it as well,
    // so the two setters work in either order.
    if (_Relation == TyActionMenuRelation::relSiblings)
        Value->setVisible(false);
}

void TyActionMenuHelper::setRelation(TyActionMenuRelation Value) {
    _Relation = Value;
    if (_Action && Value == TyActionMenuRelation::relSiblings)
        _Action->setVisible(false);
}

// With relChildren this is the anchor's own submenu, otherwise the first menu among the objects
// holding the anchor. Null is a normal answer that Synchronize allows for.
QMenu *TyActionMenuHelper::getMenu() const {
    if (!_Action)
        return nullptr;
    if (_Relation == TyActionMenuRelation::relChildren)
        return _Action->menu();
    for (QObject *holder : _Action->associatedObjects())
        if (auto *menu = qobject_cast<QMenu *>(holder))
            return menu;
    return nullptr;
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
        // The index is checked at each run, because _Rows can have become shorter since the entry
        // was numbered.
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
        // The first column is the default text; a handler may overwrite it. An exception from one
        // of these handlers makes Synchronize drop all the rows.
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
    // Stamp 0 means unknown and always leads to a new reading.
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
    const int32_t count = int32_t(rows.size());
    _RowCount = count;
    QMenu *menu = getMenu();
    if (rows == _Rows && (!menu || _Entries.size() == rows.size()))
        return;
    _Rows = std::move(rows);
    // The entries after the anchor in its menu end before this action.
    QAction *before = nullptr;
    if (menu && _Relation == TyActionMenuRelation::relSiblings) {
        const QList<QAction *> items = menu->actions();
        qsizetype at = items.indexOf(_Action.data());
        // With the menu Open, anchor, E0, E1, Exit the anchor is at 1 and two entries exist, so at
        // becomes 1 + 2 + 1 = 4, which is Exit. Past the end, before stays null and new entries
        // are appended.
        if (at >= 0)
            at += qsizetype(_Entries.size()) + 1;
        before = at >= 0 && at < items.size() ? items[at] : nullptr;
    }
    while (_Entries.size() > _Rows.size()) {
        TActionW *gone = _Entries.back();
        _Entries.pop_back();
        if (menu)
            menu->removeAction(gone);
        // The entry may be the very action being updated, so it loses its handlers now and is
        // deleted later by the event loop.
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
    for (size_t i = 0; i < _Rows.size(); ++i) {
        TActionW *entry = _Entries[i];
        const TyEntry &row = _Rows[i];
        entry->setData(int32_t(i));
        // Qt repaints only what a setter changes.
        if (entry->getCaptionW() != row.Text)
            entry->setCaptionW(row.Text);
        if (entry->getHintW() != row.Hint)
            entry->setHintW(row.Hint);
        entry->setImageIndex(row.ImageIndex);
        const QKeySequence shortcut = KeySequenceOfShortCutText(row.Shortcut);
        if (entry->shortcut() != shortcut)
            entry->setShortcut(shortcut);
    }
}

// OnUpdateHelper takes the place of the refresh and OnUpdateAction that of the enabling. Without
// the latter the anchor is enabled only while there are rows.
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
