/*
 * Keeps two toolbar buttons, one for validating and one for running a transformation, in step with
 * the active document: each shows the current processor as its caption and the possible ones in
 * its drop-down list. An item's update is passed to its action, and the two update handlers here
 * compare the availability, the file type and a generation number with those of the last run. When
 * one differs they rebuild the list, then set the caption and the enabled state in Finish. Picking
 * an entry stores its name through CyProcessorSelector and invalidates, so that the next update
 * reads the choice again.
 */
#include "ToolWindows/MainToolWindowExtra_y.h"

#include "Collections/Assert_y.h"
#include "Collections/Exception_y.h"
#include "Collections/ResourceStrings_y.h"
#include "System/Command_xI.h"
#include "Windows/Editor/Editor_xT.h"
#include "XML/XMLErrs_y.h"
#include "XMLProcessor/ProcessorManagers_y.h"
#include "XMLProcessor/ProcessorSelector_y.h"

#include <QMenu>
#include <QWidget>

namespace {

const char *const cExtraUnit = "MainToolWindow_y";
// Holds the raw processor name on an entry. The text cannot serve for this, since ProcessorCaption
// changes it for display.
const char *const cProcessorName = "ProcessorName";
// Tells the placeholder from a real entry; an empty name would not do, because a processor without
// info also has one.
const char *const cEmptyEntry = "EmptyProcessorEntry";
// The places of the two buttons in the toolbar.
constexpr qsizetype cValidateItem = 12;
// Both places count from zero and are asserted in the update handlers, so an item added to or
// taken from the toolbar before them means changing these numbers too.
constexpr qsizetype cRunXSLTItem = 13;

// A null processor or one without info gives an empty name, which the execute handlers below
// refuse to store.
template <class P> QString NameOf(const Ref<P> &Processor) {
    const Ref<IyProcessorInfo> info = Processor ? Processor->getProcessorInfo() : nullptr;
    return info ? info->getName() : QString();
}

// The getter comes as a member pointer, so one loop serves the four manager interfaces. A null
// manager gives an empty list, and a processor without a name still keeps its place in the list.
template <class M, class P> QStringList NamesOf(const Ref<M> &Manager, Ref<P> (M::*At)(int32_t)) {
    QStringList names;
    const int32_t count = Manager ? Manager->getCount() : 0;
    for (int32_t i = 0; i < count; ++i)
        names << NameOf(((*Manager).*At)(i));
    return names;
}

// A stylesheet has the ID idXML like other XML and differs only by namespace, so code that treats
// idXML in general must ask this first. A null file type is answered with false.
bool IsXSLTStylesheet(const Ref<IyFiletype> &Filetype) {
    return Filetype && Filetype->getID() == TyFiletypeID::idXML &&
           Filetype->getIDNamespace() == TyFiletypeIDNamespace::idnXSLTStylesheet;
}

bool IsXProcScript(const Ref<IyFiletype> &Filetype) {
    return Filetype && Filetype->getID() == TyFiletypeID::idXML &&
           Filetype->getIDNamespace() == TyFiletypeIDNamespace::idnXProcScript;
}

// The file type of the active document's editor; null without one.
Ref<IyFiletype> ExtraActiveFiletype() {
    if (!FilesAssigned())
        return nullptr;
    TxEditor *editor = Files()->getActive()->getEditor();
    return editor ? editor->getFiletypeRecord() : nullptr;
}

// For the update handlers, where a failure means an empty list. The execute handlers call
// ExtraActiveFiletype itself, so that the failure reaches Choose and is shown.
Ref<IyFiletype> ActiveFiletypeOrNull() {
    try {
        return ExtraActiveFiletype();
    } catch (const std::exception &) {
        // A document that cannot tell its file type offers no choice.
        return nullptr;
    }
}

bool AskMainToolWindowExtra(bool (IxFiles::*Can)()) {
    try {
        return FilesAssigned() && (Files().get()->*Can)();
    } catch (const std::exception &) {
        // An availability query that fails leaves its button disabled.
        return false;
    }
}

// An entry without the property yields an invalid variant, which reads as false.
bool IsEmptyEntry(const QAction *Entry) { return Entry && Entry->property(cEmptyEntry).toBool(); }

QAction *NewEmptyEntry(QMenu *Menu) {
    auto *entry = new QAction(Menu);
    entry->setProperty(cEmptyEntry, true);
    entry->setEnabled(false);
    return entry;
}

// Runs a choice and reports its failure; the program goes on.
void Choose(const std::function<void()> &Store) {
    try {
        Store();
    } catch (const std::exception &e) {
        ShowException(e);
    }
}

} // namespace

// What the selector throws passes through this and the getters below; the update handlers catch
// it.
QString GetJSONProcessorName() { return NameOf(CyProcessorSelector::GetJSONProcessor()); }

QString GetXMLProcessorName(const Ref<IyFiletype> &Filetype) {
    return NameOf(CyProcessorSelector::GetXMLProcessor_SPECIFIED_BY_USER_(Filetype));
}

QString GetXProcProcessorName() { return NameOf(CyProcessorSelector::GetXProcProcessor()); }

QString GetXSLTProcessorName(const Ref<IyFiletype> &Filetype) {
    return NameOf(CyProcessorSelector::GetXSLTProcessor_SPECIFIED_BY_USER_(Filetype));
}

void SetXMLProcessorName(const Ref<IyFiletype> &Filetype, const QString &Name) {
    CyProcessorSelector::SetXMLProcessor_SPECIFIED_BY_USER_(Filetype, Name);
}

void SetXSLTProcessorName(const Ref<IyFiletype> &Filetype, const QString &Name) {
    CyProcessorSelector::SetXSLTProcessor_SPECIFIED_BY_USER_(Filetype, Name);
}

// In the text of an action a single ampersand marks the access key. A shown name "A & B" becomes
// "A && B" here and appears as "A & B" again.
QString ProcessorCaption(const QString &Name) {
    QString caption = ProcessorShownName(Name);
    return caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

QString ProcessorNameOfEntry(const QAction *Entry) {
    return Entry ? Entry->property(cProcessorName).toString() : QString();
}

// Entries are reused by position, not by search. With old entries A, B, C and names A, C, the
// first is kept, a new C is made for the second place, and B and the old C go. A kept entry also
// keeps the handlers of the call that made it, so calls for one item must pass handlers that do
// the same.
void FillProcessorItems(const QStringList &Names, TActionManagerW *Owner, TActionW *Item,
                        const TyProcessorEntryHandler &Execute, const TyProcessorEntryHandler &Update) {
    QMenu *menu = Item ? Item->menu() : nullptr;
    if (!menu)
        return;
    const QList<QAction *> old = menu->actions();
    QList<QAction *> wanted;
    for (qsizetype i = 0; i < Names.size(); ++i) {
        const QString caption = ProcessorCaption(Names[i]);
        // Past the end of the old list this is null, so surplus names get new entries.
        QAction *have = old.value(i);
        if (have && !IsEmptyEntry(have) && ProcessorNameOfEntry(have) == Names[i] && have->text() == caption) {
            wanted << have;
            continue;
        }
        // Belongs to Owner and not to the menu, so taking it out of the menu does not delete it.
        auto *entry = new TActionW(Owner);
        entry->setCaptionW(caption);
        entry->setImageIndex(-1);
        entry->setProperty(cProcessorName, Names[i]);
        entry->OnExecute = Execute;
        entry->OnUpdate = Update;
        wanted << entry;
    }
    // Never without an entry, so that the list stays a list.
    if (wanted.isEmpty())
        wanted << (old.size() == 1 && IsEmptyEntry(old.front()) ? old.front() : NewEmptyEntry(menu));
    // Pointers are compared: equal lists mean that every entry was kept in its place and none is
    // left over. The menu is then not touched, which is the usual case when only the document
    // changed.
    if (wanted == old)
        return;
    for (QAction *entry : old)
        menu->removeAction(entry);
    // Kept and new entries go in together after all old ones are out, which gives them the order
    // of Names. The deletion below waits for the event loop, so an entry whose own signal is still
    // running is not destroyed under it.
    menu->addActions(wanted);
    // The entries replaced go: kept, they would pile up in the action list
    // that every idle update walks.
    for (QAction *entry : old)
        if (!wanted.contains(entry))
            entry->deleteLater();
}

// Without names no entry is made, so the null owner and handlers are never used. A placeholder
// that is already there alone is kept, which makes repeated calls cheap.
void ClearProcessorItems(TActionW *Item) { FillProcessorItems({}, nullptr, Item, nullptr, nullptr); }

void FillJSONProcessorItems(const Ref<IyFiletype> &Filetype, TActionManagerW *Owner, TActionW *Item,
                            const TyProcessorEntryHandler &Execute, const TyProcessorEntryHandler &Update) {
    FillProcessorItems(
        NamesOf(CyProcessorSelector::GetJSONProcessorManager(Filetype), &IyJSONProcessorManager::getJSONProcessors),
        Owner, Item, Execute, Update);
}

void FillXMLProcessorItems(const Ref<IyFiletype> &Filetype, TActionManagerW *Owner, TActionW *Item,
                           const TyProcessorEntryHandler &Execute, const TyProcessorEntryHandler &Update) {
    FillProcessorItems(
        NamesOf(CyProcessorSelector::GetXMLProcessorManager(Filetype), &IyXMLProcessorManager::getXMLProcessors), Owner,
        Item, Execute, Update);
}

void FillXProcProcessorItems(const Ref<IyFiletype> &Filetype, TActionManagerW *Owner, TActionW *Item,
                             const TyProcessorEntryHandler &Execute, const TyProcessorEntryHandler &Update) {
    FillProcessorItems(
        NamesOf(CyProcessorSelector::GetXProcProcessorManager(Filetype), &IyXProcProcessorManager::getXProcProcessors),
        Owner, Item, Execute, Update);
}

// For any other kind the manager stays null, NamesOf returns nothing and the menu gets the
// placeholder.
void FillXSLTProcessorItems(const Ref<IyFiletype> &Filetype, TActionManagerW *Owner, TActionW *Item,
                            const TyProcessorEntryHandler &Execute, const TyProcessorEntryHandler &Update) {
    // Only a stylesheet has a version to choose a manager by.
    const Ref<IyXSLTProcessorManager> manager = IsXSLTStylesheet(Filetype)
                                                    ? CyProcessorSelector::GetXSLTProcessorManager(Filetype)
                                                    : nullptr;
    FillProcessorItems(NamesOf(manager, &IyXSLTProcessorManager::getXSLTProcessors), Owner, Item, Execute, Update);
}

// ---------------------------------------------------------------------------

TyProcessorChoices::TyProcessorChoices(TActionManagerW *Manager, QWidget *MenuOwner, TActionW *Validate,
                                       TActionW *RunXSLT, QObject *Owner)
    : QObject(Owner), _Manager(Manager) {
    // NewItem makes the items children of _Manager, which the initializer list has set by now.
    _ValidateItem = NewItem(Validate, MenuOwner);
    _RunXSLTItem = NewItem(RunXSLT, MenuOwner);
}

// Makes the toolbar's counterpart of an action. The enabled state flows from the action to the
// item, while updates and clicks flow from the item to the action, so the action remains the one
// place that decides.
TActionW *TyProcessorChoices::NewItem(TActionW *Action, QWidget *MenuOwner) {
    auto *item = new TActionW(_Manager);
    item->setObjectName(Action->objectName() + QStringLiteral("ToolbarItem"));
    item->setProperty("ShowCaption", true);
    item->setImageIndex(Action->getImageIndex());
    item->setHintW(Action->getHintW());
    // For the hint's key text only: the key stays the action's.
    item->setShortcut(Action->shortcut());
    // This context limits the key to the widget that holds the item. With a wider one, item and
    // action would both claim the key and Qt would report it as ambiguous.
    item->setShortcutContext(Qt::WidgetShortcut);
    item->setEnabled(Action->isEnabled());
    // The item belongs to the manager and may outlive the action, so each handler below tests this
    // pointer first.
    const QPointer<TActionW> action(Action);
    // The item is the context object, so the connection ends with it. Setting the item's state
    // signals from the item alone and does not come back here.
    connect(Action, &QAction::changed, item, [item, action] {
        if (action)
            item->setEnabled(action->isEnabled());
    });
    // The item's update is its action's: the bar's idle update of its
    // items brings caption and list up to date.
    item->OnUpdate = [action](TActionW *) {
        if (action)
            action->Update();
    };
    item->OnExecute = [action](TActionW *) {
        if (action)
            action->Execute();
    };
    // QAction::setMenu takes no ownership; the menu lives as long as MenuOwner.
    auto *menu = new TyPopupMenu(MenuOwner);
    item->setMenu(menu);
    ClearProcessorItems(item);
    return item;
}

// The enabled state is read from the action because the item merely follows it. The count includes
// the placeholder, so an empty list and a list of one both give 1.
TyProcessorChoices::TyItemState TyProcessorChoices::ItemState(TActionW *Action, TActionW *Item) {
    return {Item->getCaptionW(), Action->isEnabled(), Item->menu() ? int32_t(Item->menu()->actions().size()) : 0};
}

// Old must be taken before the list is filled, or a change in its length would go unseen here.
void TyProcessorChoices::Finish(TActionW *Action, TActionW *Item, const TyItemState &Old, const QString &Caption,
                                bool Enabled) {
    if (ItemState(Action, Item) == Old && Caption == Old.Caption && Enabled == Old.Enabled)
        return;
    // Reaches the item as well, through the changed signal connected in NewItem.
    Action->setEnabled(Enabled);
    Item->setCaptionW(Caption);
    // A new caption can need another width, so the layout is told as well as the painting. Holders
    // that are not widgets are passed over.
    for (QObject *holder : Item->associatedObjects())
        if (auto *button = qobject_cast<QWidget *>(holder)) {
            button->updateGeometry();
            button->update();
        }
    ++_RelayoutCount;
}

// The new inputs are stored before the caller acts on them, so a run whose processors failed is
// not repeated until an input or the generation changes.
bool TyProcessorChoices::Unchanged(TyInputs &Last, TyInputs Inputs) {
    if (Inputs == Last)
        return true;
    Last = std::move(Inputs);
    return false;
}

void TyProcessorChoices::XML_ValidateUpdate(TActionW *Sender) {
    // The size is tested first to keep the index in range: place 12 needs at least 13 clients.
    // Without a toolbar there is nothing to check.
    yAssert(!_Toolbar || (_Toolbar->getActionClients().size() > cValidateItem &&
                          _Toolbar->getActionClients()[size_t(cValidateItem)] == _ValidateItem),
            cExtraUnit, __LINE__);
    TActionW *item = _ValidateItem;
    const bool can = AskMainToolWindowExtra(&IxFiles::CanValidate);
    // The file type is not asked for when the command is unavailable. Switching between two such
    // documents then leaves the inputs equal, and the handler returns early.
    const Ref<IyFiletype> active = can ? ActiveFiletypeOrNull() : nullptr;
    if (Unchanged(_ValidateInputs, {can, active, _Generation}))
        return;
    const TyItemState old = ItemState(Sender, item);
    const TyProcessorEntryHandler execute = [this](TActionW *Entry) {
        XML_Validate_ChooseXMLProcessorExtraExecute(Entry);
    };
    const TyProcessorEntryHandler update = [this](TActionW *Entry) {
        XML_Validate_ChooseXMLProcessorExtraUpdate(Entry);
    };
    // Enabled for the kinds that have processors; the list stays empty
    // unless it was filled.
    QString name;
    // The two differ when a processor query throws: enabled was set before it and stays true,
    // while filled is false, so the command can still be used but shows no choice. With no file
    // type both stay false and the action is disabled.
    bool enabled = false, filled = false;
    if (can) {
        try {
            if (const Ref<IyFiletype> filetype = active) {
                switch (filetype->getID()) {
                case TyFiletypeID::idJSON:
                    enabled = true;
                    name = GetJSONProcessorName();
                    FillJSONProcessorItems(filetype, _Manager, item, execute, update);
                    break;
                case TyFiletypeID::idXML:
                    enabled = true;
                    // Both special kinds carry idXML too, so they must be tested before the
                    // general branch, which would offer them the XML processors.
                    if (IsXProcScript(filetype)) {
                        name = GetXProcProcessorName();
                        FillXProcProcessorItems(filetype, _Manager, item, execute, update);
                    } else if (IsXSLTStylesheet(filetype)) {
                        name = GetXSLTProcessorName(filetype);
                        FillXSLTProcessorItems(filetype, _Manager, item, execute, update);
                    } else {
                        name = GetXMLProcessorName(filetype);
                        FillXMLProcessorItems(filetype, _Manager, item, execute, update);
                    }
                    break;
                // These have their own IDs but share the XML processors and the XML choice.
                case TyFiletypeID::idDTD:
                case TyFiletypeID::idHTML:
                case TyFiletypeID::idRelaxNCSchema:
                    enabled = true;
                    name = GetXMLProcessorName(filetype);
                    FillXMLProcessorItems(filetype, _Manager, item, execute, update);
                    break;
                // No processor suits these, so the button is disabled even if the availability
                // query said yes.
                case TyFiletypeID::idText:
                case TyFiletypeID::idBinary:
                    break;
                }
                filled = enabled;
            }
        } catch (const std::exception &) {
            // Processors that cannot be asked for leave the button without a
            // choice; the command stays as its query answered.
            name.clear();
            filled = false;
        }
    }
    // Otherwise the entries of the document that was active before would remain in the menu.
    if (!filled)
        ClearProcessorItems(item);
    Finish(Sender, item, old, ProcessorCaption(name), enabled);
}

void TyProcessorChoices::XSLT_RunXSLTTransformationUpdate(TActionW *Sender) {
    yAssert(!_Toolbar || (_Toolbar->getActionClients().size() > cRunXSLTItem &&
                          _Toolbar->getActionClients()[size_t(cRunXSLTItem)] == _RunXSLTItem),
            cExtraUnit, __LINE__);
    TActionW *item = _RunXSLTItem;
    // Here the query alone decides the enabled state. A missing file type just empties the list,
    // whereas in the Validate handler it also disables the action.
    const bool enabled = AskMainToolWindowExtra(&IxFiles::CanXSLTransform);
    const Ref<IyFiletype> active = enabled ? ActiveFiletypeOrNull() : nullptr;
    if (Unchanged(_RunXSLTInputs, {enabled, active, _Generation}))
        return;
    const TyItemState old = ItemState(Sender, item);
    QString name;
    bool filled = false;
    if (enabled) {
        try {
            if (const Ref<IyFiletype> filetype = active) {
                name = GetXSLTProcessorName(filetype);
                FillXSLTProcessorItems(
                    filetype, _Manager, item,
                    [this](TActionW *Entry) { XSLT_RunXSLTTransformation_ChooseProcessorExtraExecute(Entry); },
                    [this](TActionW *Entry) { XSLT_RunXSLTTransformation_ChooseProcessorExtraUpdate(Entry); });
                // True for a file type that is not a stylesheet as well; the fill has then already
                // left the placeholder.
                filled = true;
            }
        } catch (const std::exception &) {
            // As for Validate: no choice shown, the command as answered.
            name.clear();
            filled = false;
        }
    }
    if (!filled)
        ClearProcessorItems(item);
    Finish(Sender, item, old, ProcessorCaption(name), enabled);
}

void TyProcessorChoices::XML_Validate_ChooseXMLProcessorExtraExecute(TActionW *Sender) {
    // The new choice shows at the next update.
    Invalidate();
    // The file type is asked for at the click and not taken from when the list was built, since
    // another document may have become active in between.
    Choose([Sender] {
        const Ref<IyFiletype> filetype = ExtraActiveFiletype();
        const QString name = ProcessorNameOfEntry(Sender);
        if (!filetype || name.isEmpty())
            return;
        // Tested first because a stylesheet is idXML too and would otherwise change the XML
        // choice. The Run XSLT button reads the same setting, so a choice made here shows there
        // also.
        if (IsXSLTStylesheet(filetype))
            SetXSLTProcessorName(filetype, name);
        // There is one JSON and one XProc processor and no setting that
        // would hold a choice: nothing is stored (as the XML processor
        // choice it would change how other documents are validated).
        else if (filetype->getID() != TyFiletypeID::idJSON && !IsXProcScript(filetype))
            SetXMLProcessorName(filetype, name);
    });
}

// Real entries can always be picked; the placeholder has no such handler and stays disabled.
void TyProcessorChoices::XML_Validate_ChooseXMLProcessorExtraUpdate(TActionW *Sender) { Sender->setEnabled(true); }

void TyProcessorChoices::XSLT_RunXSLTTransformation_ChooseProcessorExtraExecute(TActionW *Sender) {
    // Comes before the storing, so the next update reads the setting again even when storing
    // fails.
    Invalidate();
    Choose([Sender] {
        const Ref<IyFiletype> filetype = ExtraActiveFiletype();
        const QString name = ProcessorNameOfEntry(Sender);
        // Entries exist only for a stylesheet; one left from a document
        // that was active before stores nothing for another kind.
        if (IsXSLTStylesheet(filetype) && !name.isEmpty())
            SetXSLTProcessorName(filetype, name);
    });
}

void TyProcessorChoices::XSLT_RunXSLTTransformation_ChooseProcessorExtraUpdate(TActionW *Sender) {
    Sender->setEnabled(true);
}
