#pragma once
// The processor choices of two toolbar buttons, Validate and Run XSLT
// Transformation: each shows the name of the processor its command will use
// for the active document and drops down the processors that could be used
// instead; choosing one makes it the user's choice for documents of that
// kind. The menu entries of the two actions keep their fixed captions, so
// the toolbar shows items of its own that stand for the actions: an item
// runs its action, follows its enabled state and carries the processor name
// and the list.

#include "Controls/ActionBars_y.h"
#include "XML/Filetype_y.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

using TyProcessorEntryHandler = std::function<void(TActionW *Sender)>;

// Display names of the processors the user's choices name for a file type.
QString GetJSONProcessorName();
QString GetXMLProcessorName(const Ref<IyFiletype> &Filetype);
QString GetXProcProcessorName();
QString GetXSLTProcessorName(const Ref<IyFiletype> &Filetype);
// Store a processor name as the user's choice for documents of that kind.
void SetXMLProcessorName(const Ref<IyFiletype> &Filetype, const QString &Name);
// Only for an XSLT stylesheet; raises for any other file type.
void SetXSLTProcessorName(const Ref<IyFiletype> &Filetype, const QString &Name);

// Item: a toolbar item whose menu holds the list. The entries become those
// of the processors of the matching manager for the file type, in order;
// an entry already there with the right name stays, the others are made
// anew (children of Owner, so in its action list) and the ones they replace
// go. With no processor the list holds one empty entry.
void FillJSONProcessorItems(const Ref<IyFiletype> &Filetype, TActionManagerW *Owner, TActionW *Item,
                            const TyProcessorEntryHandler &Execute, const TyProcessorEntryHandler &Update);
void FillXMLProcessorItems(const Ref<IyFiletype> &Filetype, TActionManagerW *Owner, TActionW *Item,
                           const TyProcessorEntryHandler &Execute, const TyProcessorEntryHandler &Update);
void FillXProcProcessorItems(const Ref<IyFiletype> &Filetype, TActionManagerW *Owner, TActionW *Item,
                             const TyProcessorEntryHandler &Execute, const TyProcessorEntryHandler &Update);
// Processors only for an XSLT stylesheet (those of its version).
void FillXSLTProcessorItems(const Ref<IyFiletype> &Filetype, TActionManagerW *Owner, TActionW *Item,
                            const TyProcessorEntryHandler &Execute, const TyProcessorEntryHandler &Update);
// The same for a list of names.
void FillProcessorItems(const QStringList &Names, TActionManagerW *Owner, TActionW *Item,
                        const TyProcessorEntryHandler &Execute, const TyProcessorEntryHandler &Update);
// Leaves the item's list with one empty entry.
void ClearProcessorItems(TActionW *Item);

// The caption that shows the processor Name as a person knows it, as
// written ("&" is no accelerator mark): "MSXML" reads "libxml2".
QString ProcessorCaption(const QString &Name);
// The processor an entry of a list stands for; empty for the empty entry.
QString ProcessorNameOfEntry(const QAction *Entry);

// The two toolbar items and the handlers of their actions and entries.
class TyProcessorChoices : public QObject {
public:
    // Validate and RunXSLT: the actions the items stand for; their menus
    // are owned by MenuOwner, the items and entries by Manager.
    TyProcessorChoices(TActionManagerW *Manager, QWidget *MenuOwner, TActionW *Validate, TActionW *RunXSLT,
                       QObject *Owner = nullptr);

    TActionW *getValidateItem() const { return _ValidateItem; }
    TActionW *getRunXSLTItem() const { return _RunXSLTItem; }
    // The toolbar whose items 12 and 13 must be the two items.
    void setToolbar(TActionToolBarW *Value) { _Toolbar = Value; }

    // The update handlers of the two actions: the action's enabled state,
    // the item's caption and its list, for the active document.
    void XML_ValidateUpdate(TActionW *Sender);
    void XSLT_RunXSLTTransformationUpdate(TActionW *Sender);
    // The entries' handlers: choosing stores the entry's processor as the
    // user's choice for the active document's kind; updating enables.
    void XML_Validate_ChooseXMLProcessorExtraExecute(TActionW *Sender);
    void XML_Validate_ChooseXMLProcessorExtraUpdate(TActionW *Sender);
    void XSLT_RunXSLTTransformation_ChooseProcessorExtraExecute(TActionW *Sender);
    void XSLT_RunXSLTTransformation_ChooseProcessorExtraUpdate(TActionW *Sender);

    // What an update compares: the item's caption, the action's enabled
    // state and the number of entries.
    struct TyItemState {
        QString Caption;
        bool Enabled = false;
        int32_t Count = 0;
        bool operator==(const TyItemState &) const = default;
    };
    static TyItemState ItemState(TActionW *Action, TActionW *Item);
    // Ends an update: when the new state differs from Old, the action's
    // enabled state and the item's caption are set and its buttons are laid
    // out anew; otherwise nothing is touched.
    void Finish(TActionW *Action, TActionW *Item, const TyItemState &Old, const QString &Caption, bool Enabled);
    // How often an update laid a button out anew.
    int32_t getRelayoutCount() const { return _RelayoutCount; }
    // The next updates read the choices again. Between two calls an update
    // whose query answers as before for the same file type changes nothing
    // (reading the choices from the preferences costs more than a paint of
    // the bar); the window calls this whenever anything may have changed.
    void Invalidate() { ++_Generation; }

private:
    TActionW *NewItem(TActionW *Action, QWidget *MenuOwner);
    // What an update reads besides the choices.
    struct TyInputs {
        bool Can = false;
        Ref<IyFiletype> Filetype;
        int64_t Generation = -1;
        bool operator==(const TyInputs &Other) const {
            return Can == Other.Can && Filetype.get() == Other.Filetype.get() && Generation == Other.Generation;
        }
    };
    // True when Inputs are those of the last update of that item.
    static bool Unchanged(TyInputs &Last, TyInputs Inputs);

    QPointer<TActionManagerW> _Manager;
    QPointer<TActionToolBarW> _Toolbar;
    TActionW *_ValidateItem = nullptr;
    TActionW *_RunXSLTItem = nullptr;
    int32_t _RelayoutCount = 0;
    int64_t _Generation = 0;
    TyInputs _ValidateInputs, _RunXSLTInputs;
};
