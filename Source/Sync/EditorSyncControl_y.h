#pragma once
// The sync control of the active editor: answers the synchronisation
// thread's questions about the text and the caret (version, file type,
// prefix mappings, the node, address, position and grammar declaration at
// the caret, a snapshot of the text), carries selections made in a focused
// view back into the editor, and turns the editor's own events into the
// three sync-control events. UI thread only; it lives as long as the thread
// that holds it.
//
// Every value that needs a scan of the text is computed when the thread asks
// and at most once per pass (from one SynchronizingStarted to the next);
// the grammar is only taken from the grammar cache, never built here.
//
// The editor's events are shared with other users (the tab strip, the
// preview): the control chains its handler in front of what is there while
// a handler of the thread is set, and takes it out again when it is cleared.

#include "Sync/SyncControl_y.h"

#include <QPointer>

#include <memory>

class TxEditor;

class CyEditorSyncControl : public CyObject, public virtual IySyncControl {
public:
    explicit CyEditorSyncControl(TxEditor *Editor);
    ~CyEditorSyncControl() override;

    void OpenByXMLDOMDocument(bool, Int64, const Ref<IyDOMDocument> &, const QString &) override;
    void OpenByXMLDOMXPathList(bool, Int64, const Ref<IyProcessorInfo> &, const Ref<IXMLDOMXPathList> &,
                               const QString &, const Ref<IyXMLErrs> &, const Ref<IyXMLErr> &) override;
    void OpenByXMLElementWithAttributes(bool, Int64, const Ref<IyXMLElementWithAttributes> &) override;
    void OpenByXMLNode(bool, Int64, const Ref<IxXMLNode> &) override;
    void OpenByXMLSyntax(bool, Int64, const Ref<IyXMLSyntax> &) override;
    void OpenByXMLSyntaxElement(bool, Int64, const Ref<IyElement> &) override;
    void SelectByJSONAddress(const Ref<IyJSONAddress> &JSONAddress) override;
    void SelectByJSONRoute(const QString &JSONRoute) override;
    void SelectByXMLAddressWithoutText(const Ref<IyXMLAddress> &) override;
    void SelectByXMLAddressWithText(const Ref<IyXMLAddress> &XMLAddressWithText) override;
    void SelectByXMLElement(const TyXMLElementNavigatorElementType &XMLElement) override;
    void SelectByXMLElementWithAttributes(const Ref<IyXMLElementWithAttributes> &) override;
    void SelectByXMLMoodyLocationNoText(const Ref<IyXMLMoodyLocationNoText> &XMLMoodyLocationNoText) override;
    void SelectByXMLMoodyPint(const Ref<IyXMLMoodyPint> &XMLMoodyPint) override;
    void SelectByXMLNode(const Ref<IxXMLNode> &) override;
    void SelectByXMLSyntaxElement(const Ref<IyElement> &) override;
    void SelectByXPath_FRUIT_want_niet_echt_selection(const QString &) override;
    // Selects the element that holds the caret, from its start tag to its end
    // tag; nothing when that is selected already (no command, no undo step).
    void SelectCurrentElement() override;
    void SetFocus() override;
    void SynchronizingStarted(Int64 SyncID) override;
    void SynchronizingReady(Int64, const QString &, const Ref<IyDOMParseError> &) override {}
    bool getIsSynchronizing() override { return _EditorIsSynchronizing; }
    void setIsSynchronizing(bool IsSynchronizing) override { _EditorIsSynchronizing = IsSynchronizing; }
    bool getActive() override;
    bool getData() override { return true; }
    bool getFocused() override;
    bool getPanic() override;
    Int64 getSyncID() override;
    Ref<IyFiletype> getFiletype() override;
    // The prefixes declared on the root element.
    Ref<IyXMLPrefixMappings> getPrefixMappings() override;
    // A new set: the prefixed mappings copied, the default namespace bound to
    // PrefixDefaultNamespace, and for XPath 2.0 and later also to the empty
    // prefix.
    Ref<IyXMLPrefixMappings> getPrefixMappingsWithPrefixDefaultNamespace(const QString &PrefixDefaultNamespace,
                                                                         bool IsXPath10) override;
    Ref<IyXMLElementWithAttributes> getXMLElementWithAttributes() override;
    // The snapshot, or the reason why none could be made: the message of the
    // failure up to its first line break.
    Ref<IyXMLInputDataOrError> getXMLInputDataOrError() override;
    Ref<IyJSONAddress> getJSONAddress() override;
    QString getJSONRoute() override;
    Ref<IyXMLAddress> getXMLAddressWithoutText() override;
    Ref<IyXMLAddress> getXMLAddressWithText() override;
    Ref<IyXMLMoodyLocationNoText> getXMLMoodyLocationNoText() override;
    Ref<IyXMLMoodyPint> getXMLMoodyPint() override;
    bool getSupportsXMLMoodyLocationNoText() override { return false; }
    bool getSupportsXMLMoodyPint() override { return false; }
    TyXMLElementNavigatorElementType getXMLElement() override;
    Ref<IxXMLNode> getXMLNode(Ref<IxXMLNode> &XMLRoot) override;
    Ref<IyXMLSyntax> getXMLSyntaxOfRootElement() override;
    Ref<IyElement> getXMLSyntaxElement() override;
    QString getXPath(const QString &PrefixDefaultNamespace) override;
    QString getXPath2() override;
    TyFiletypeChangedEvent getOnFiletypeChanged() override { return _OnFiletypeChanged; }
    void setOnFiletypeChanged(const TyFiletypeChangedEvent &Value) override;
    TySelectionChangedEvent getOnSelectionChanged() override { return _OnSelectionChanged; }
    void setOnSelectionChanged(const TySelectionChangedEvent &Value) override;
    TyTextChangedEvent getOnTextChanged() override { return _OnTextChanged; }
    void setOnTextChanged(const TyTextChangedEvent &Value) override;

    // The reason text of a failure message: up to its first CR LF, the whole
    // message when it has none.
    static QString ErrorTextOf(const QString &Message);

private:
    struct TyLinks;
    bool IsXML();
    void UpdateXMLSyntax();
    void Raise(const TySyncControlEvent &Handler);
    // Reads the editor's text at each call: routes always fit the text.
    Ref<class IyEditorJSONExpert> NewEditorJSONExpert();

    QPointer<TxEditor> _Editor;
    bool _EditorIsSynchronizing = false;
    Ref<IyJSONAddress> _JSONAddress;
    Ref<IyXMLAddress> _XMLAddressWithoutText;
    Ref<IyXMLMoodyLocationNoText> _XMLMoodyLocationNoText;
    Ref<IyXMLMoodyPint> _XMLMoodyPint;
    Ref<IyXMLSyntax> _XMLSyntaxOfRootElement;
    Ref<IyElement> _XMLSyntaxElement;
    bool _XMLSyntaxIsUpToDate = false;
    // The entities' grammar of a document defined by its internal DTD is
    // read once a pass, when asked for.
    bool _DocumentDTDIsRead = false;
    TyFiletypeChangedEvent _OnFiletypeChanged;
    TySelectionChangedEvent _OnSelectionChanged;
    TyTextChangedEvent _OnTextChanged;
    std::unique_ptr<TyLinks> _Links;
};
