#pragma once
// "XML Formatting Preferences": how the formatter lays out attributes, empty
// elements, text and whitespace, one panel of choices each, and the two
// lists of elements (namespace URI and local name) whose whitespace it keeps
// verbatim or formats. The lists are read from and written to the
// application object by the dialog; the choices by the opening command.

#include "Collections/StringClub_y.h"
#include "Text/XMLFormattingOptions_y.h"
#include "Windows/Dialogs/DialogWindow_y.h"

class TCheckBoxW;
class TListViewW;
class TPushButtonW;
class TRadioButtonW;

class TxXMLFormattingOptionsDialog : public TyDialogWindow {
    Q_OBJECT
public:
    explicit TxXMLFormattingOptionsDialog(QWidget *Owner = nullptr);

    // The stored lists again (edits of a cancelled run are gone); idOK or
    // idCancel.
    int ShowModal() override;

    // The choices from the option sets: within a panel the "leave" button is
    // set last, so it wins.
    void SetOptions(TyXMLFormattingOptions Formatting, TyXMLLayoutOptions Layout);
    // The option sets of the choices; the layout always keeps verbatim text.
    TyXMLFormattingOptions GetXMLFormattingOptions() const;
    TyXMLLayoutOptions GetXMLLayoutOptions() const;

    void SyncPreserveListView();
    void SyncDefaultListView();
    void AddPreserveActionExecute();
    void RemovePreserveActionExecute();
    void AddDefaultActionExecute();
    void RemoveDefaultActionExecute();
    bool getRemovePreserveEnabled() const;
    bool getRemoveDefaultEnabled() const;
    // Stores both lists in the application object.
    void OKActionExecute();
    void CancelActionExecute();

    // Adds an element by namespace and local name to a list's set; an empty
    // local name adds nothing.
    static void AddElement(const Ref<IyStringClub> &Words, const QString &NamespaceURI, const QString &LocalName);
    // The members joined by "|", and back.
    static QString JoinWords(const Ref<IyStringClub> &Words);
    static Ref<IyStringClub> SplitWords(const QString &Text);

    Ref<IyStringClub> getWordsPreserve() const { return _WordsPreserve; }
    Ref<IyStringClub> getWordsDefault() const { return _WordsDefault; }

    TRadioButtonW *PlaceAttributesOnSameLineAsTheElementRB = nullptr;
    TRadioButtonW *PlaceAttributesOnIndividualLinesBelowTheElementRB = nullptr;
    TRadioButtonW *LeaveAttributesRB = nullptr;
    TRadioButtonW *CollapseEmptyElementsRB = nullptr;
    TRadioButtonW *CollapseEmptyElementsAndPlaceSpaceBeforeSlashRB = nullptr;
    TRadioButtonW *ExpandEmptyElementsRB = nullptr;
    TRadioButtonW *LeaveElementsRB = nullptr;
    TRadioButtonW *PlaceTextOnASingleLineRB = nullptr;
    TRadioButtonW *PlaceTextOnIndividualLinesBelowEachOtherRB = nullptr;
    TRadioButtonW *LeaveTextRB = nullptr;
    TCheckBoxW *RemoveWhitespaceOnlyLinesCB = nullptr;
    TCheckBoxW *ClearWhitespaceOnlyElementsCB = nullptr;
    TListViewW *PreserveListView = nullptr;
    TListViewW *DefaultListView = nullptr;

protected:
    void showEvent(QShowEvent *Event) override;

private:
    void UpdateActions();
    static void SyncListView(TListViewW *ListView, const Ref<IyStringClub> &Words);
    // Asks for an element with the dialog of that GUID and adds it.
    void AddElementAsked(const char *GUID, const Ref<IyStringClub> &Words);
    void RemoveSelected(TListViewW *ListView, const Ref<IyStringClub> &Words);

    Ref<IyStringClub> _WordsPreserve;
    Ref<IyStringClub> _WordsDefault;
    TPushButtonW *_RemovePreserveElement = nullptr;
    TPushButtonW *_RemoveDefaultElement = nullptr;
    bool _ColumnsSized = false;
};
