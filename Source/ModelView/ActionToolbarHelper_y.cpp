#include "ModelView/ActionToolbarHelper_y.h"

#include "ModelView/ActionMenuHelper_y.h"

TyActionToolbarHelper::~TyActionToolbarHelper() {
    // Their handlers reach this helper: they go with it.
    for (const QPointer<TActionW> &entry : _Entries)
        delete entry.data();
}

void TyActionToolbarHelper::setActionToolbar(TActionToolBarW *Value) {
    _ActionToolbar = Value;
    GetAsMV()->Update(true);
}

std::vector<TActionW *> TyActionToolbarHelper::getEntries() const {
    std::vector<TActionW *> result;
    result.reserve(_Entries.size());
    for (const QPointer<TActionW> &entry : _Entries)
        if (entry)
            result.push_back(entry.data());
    return result;
}

Ref<IyStringList> TyActionToolbarHelper::List() {
    try {
        if (const Ref<IyStringList> list = GetAsMV()->getAsList())
            return list;
    } catch (const std::exception &) {
        // A list that cannot be read has no rows: the bar offers nothing.
    }
    return New<CyNilStringList>();
}

QString TyActionToolbarHelper::Caption(int32_t Index) {
    const Ref<IyStringList> list = List();
    if (Index < 0 || Index >= list->getCount0() || list->getCount1() < 1)
        return QString();
    return list->getValueByIndex(Index, 0);
}

TActionW *TyActionToolbarHelper::NewEntry() {
    // In the bar's manager, whose lists hold the buttons' images.
    QObject *owner = _ActionToolbar && _ActionToolbar->getActionManagerW()
                         ? static_cast<QObject *>(_ActionToolbar->getActionManagerW())
                         : this;
    auto *entry = new TActionW(owner);
    // A button press is no place for an error to surface: the bar's
    // buttons are a convenience over commands reachable elsewhere.
    entry->OnExecute = [this](TActionW *Sender) {
        try {
            const int32_t index = Sender->data().toInt();
            if (OnExecute)
                OnExecute(Sender, index, Caption(index));
        } catch (const std::exception &) {
            // See above.
        }
    };
    entry->OnUpdate = [this](TActionW *Sender) {
        try {
            const int32_t index = Sender->data().toInt();
            if (OnUpdate)
                OnUpdate(Sender, index, Caption(index));
            else
                Sender->setEnabled(true);
        } catch (const std::exception &) {
            // See above.
        }
    };
    return entry;
}

void TyActionToolbarHelper::Synchronize(bool) {
    if (!getSynchronizing() || !_ActionToolbar)
        return;
    try {
        const Ref<IyStringList> list = List();
        const size_t count = size_t(list->getCount0());
        bool changed = false;
        while (_Entries.size() < count) {
            _Entries.push_back(NewEntry());
            changed = true;
        }
        while (_Entries.size() > count) {
            // Later: the entry may be the one whose execution changed the
            // list.
            if (TActionW *gone = _Entries.back()) {
                gone->OnExecute = nullptr;
                gone->OnUpdate = nullptr;
                gone->deleteLater();
            }
            _Entries.pop_back();
            changed = true;
        }
        for (size_t i = 0; i < count; ++i) {
            TActionW *entry = _Entries[i];
            if (!entry)
                continue;
            const int32_t index = int32_t(i);
            QString text = list->getCount1() > 0 ? list->getValueByIndex(index, 0) : QString();
            if (OnGetText)
                OnGetText(this, list, index, text);
            QString hint;
            if (OnGetHint)
                OnGetHint(this, list, index, hint);
            int32_t image = -1;
            if (OnGetImageIndex)
                OnGetImageIndex(this, list, index, image);
            QString shortcut;
            if (OnGetShortcut)
                OnGetShortcut(this, list, index, shortcut);
            SetActionEntry(entry, index, text, hint, image, shortcut);
        }
        if (changed) {
            std::vector<QAction *> clients;
            for (const QPointer<TActionW> &entry : _Entries)
                if (entry)
                    clients.push_back(entry.data());
            _ActionToolbar->setActionClients(clients);
        }
    } catch (const std::exception &) {
        // The buttons made so far stay; the next change tries again.
    }
}

void TyActionToolbarHelper::UpdateAction(TActionW *Sender) {
    if (OnUpdateHelper)
        OnUpdateHelper(this);
    if (!Sender)
        return;
    if (OnUpdateAction)
        OnUpdateAction(Sender);
    else
        Sender->setEnabled(List()->getCount0() > 0);
}
