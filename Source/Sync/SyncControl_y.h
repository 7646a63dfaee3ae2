#pragma once
// The adapter between the view-synchronisation thread and one participant
// of the active editor page: the editor, one of the six views, or nobody.
// The thread touches editors and views only through these operations, all
// on the UI thread. A control serves the operations of its own participant;
// any other is an internal error (CyShouldNeverHappenException).
//
// Sync ID: a version of the editor text. The editor's control answers the
// markup document's version counter; a view's control the version its view
// shows (the SyncID of the last Open it accepted), -1 for a missing view.
// An Open with ForceSync false and the SyncID the view already shows leaves
// the view alone; a null object clears it.
//
// JSON routes are texts (as XPath results give them); empty for none.

#include "Collections/Quintle_y.h"
#include "DOM/MSXML/DOM.h"
#include "Windows/Views/XMLElementNavigator_y.h"
#include "Windows/Views/XMLElementWithAttributes_y.h"
#include "XML/Filetype_y.h"
#include "XML/Location_y.h"
#include "XML/XMLAddress_y.h"
#include "XML/XMLDOM_xI.h"
#include "XML/XMLDOM_y.h"
#include "XML/XMLErrs_y.h"
#include "XML/XMLInputData_y.h"
#include "XML/XMLPrefixMappings_y.h"
#include "XMLSyntax/XMLSyntaxItem_y.h"
#include "XMLSyntax/XMLSyntax_y.h"
#include "json/JSONAddress_y.h"

#include <functional>

// Sender: the control that raises the event; its identity tells the thread
// whose text changed.
using TySyncControlEvent = std::function<void(IyObject *Sender)>;
using TyFiletypeChangedEvent = TySyncControlEvent;
using TySelectionChangedEvent = TySyncControlEvent;
using TyTextChangedEvent = TySyncControlEvent;

// A snapshot of the editor text for a processor, or why none could be made;
// exactly one of the two is set, and neither changes afterwards.
class IyXMLInputDataOrError : public virtual IyObject {
public:
    virtual QString getError() = 0;
    virtual Ref<IyXMLInputData> getXMLInputData() = 0;
};

class CyXMLInputDataOrError : public CyObject, public virtual IyXMLInputDataOrError {
public:
    explicit CyXMLInputDataOrError(const Ref<IyXMLInputData> &XMLInputData);
    explicit CyXMLInputDataOrError(const QString &Error);

    QString getError() override { return _Error; }
    Ref<IyXMLInputData> getXMLInputData() override;

private:
    const QString _Error;
    const Ref<IyXMLInputData> _XMLInputData;
};

class IySyncControl : public virtual IyObject {
public:
    // Results of a pass into a view.
    virtual void OpenByXMLDOMDocument(bool ForceSync, Int64 SyncID, const Ref<IyDOMDocument> &XMLDOMDocument,
                                      const QString &PrefixDefaultNamespaceForViewing) = 0;
    virtual void OpenByXMLDOMXPathList(bool ForceSync, Int64 SyncID, const Ref<IyProcessorInfo> &ProcessorInfo,
                                       const Ref<IXMLDOMXPathList> &XMLDOMXPathList,
                                       const QString &PrefixDefaultNamespaceForViewing, const Ref<IyXMLErrs> &XMLErrs,
                                       const Ref<IyXMLErr> &XPathErr) = 0;
    virtual void OpenByXMLElementWithAttributes(bool ForceSync, Int64 SyncID,
                                                const Ref<IyXMLElementWithAttributes> &XMLElementWithAttributes) = 0;
    virtual void OpenByXMLNode(bool ForceSync, Int64 SyncID, const Ref<IxXMLNode> &XMLNode) = 0;
    virtual void OpenByXMLSyntax(bool ForceSync, Int64 SyncID, const Ref<IyXMLSyntax> &XMLSyntax) = 0;
    virtual void OpenByXMLSyntaxElement(bool ForceSync, Int64 SyncID, const Ref<IyElement> &XMLSyntaxElement) = 0;
    // Selections from one participant into another.
    virtual void SelectByJSONAddress(const Ref<IyJSONAddress> &JSONAddress) = 0;
    virtual void SelectByJSONRoute(const QString &JSONRoute) = 0;
    virtual void SelectByXMLAddressWithoutText(const Ref<IyXMLAddress> &XMLAddressWithoutText) = 0;
    virtual void SelectByXMLAddressWithText(const Ref<IyXMLAddress> &XMLAddressWithText) = 0;
    virtual void SelectByXMLElement(const TyXMLElementNavigatorElementType &XMLElement) = 0;
    virtual void SelectByXMLElementWithAttributes(const Ref<IyXMLElementWithAttributes> &XMLElementWithAttributes) = 0;
    virtual void SelectByXMLMoodyLocationNoText(const Ref<IyXMLMoodyLocationNoText> &XMLMoodyLocationNoText) = 0;
    virtual void SelectByXMLMoodyPint(const Ref<IyXMLMoodyPint> &XMLMoodyPint) = 0;
    virtual void SelectByXMLNode(const Ref<IxXMLNode> &XMLNode) = 0;
    virtual void SelectByXMLSyntaxElement(const Ref<IyElement> &XMLSyntaxElement) = 0;
    virtual void SelectByXPath_FRUIT_want_niet_echt_selection(const QString &XPath) = 0;
    virtual void SelectCurrentElement() = 0;
    virtual void SetFocus() = 0;
    // The pass protocol.
    virtual void SynchronizingStarted(Int64 SyncID) = 0;
    virtual void SynchronizingReady(Int64 SyncID, const QString &URL, const Ref<IyDOMParseError> &XMLDOMParseError) = 0;
    virtual bool getIsSynchronizing() = 0;
    virtual void setIsSynchronizing(bool IsSynchronizing) = 0;
    // State of the participant.
    virtual bool getActive() = 0;
    virtual bool getData() = 0;
    virtual bool getFocused() = 0;
    virtual bool getPanic() = 0;
    virtual Int64 getSyncID() = 0;
    virtual Ref<IyFiletype> getFiletype() = 0;
    virtual Ref<IyXMLPrefixMappings> getPrefixMappings() = 0;
    virtual Ref<IyXMLPrefixMappings> getPrefixMappingsWithPrefixDefaultNamespace(const QString &PrefixDefaultNamespace,
                                                                                 bool IsXPath10) = 0;
    virtual Ref<IyXMLElementWithAttributes> getXMLElementWithAttributes() = 0;
    virtual Ref<IyXMLInputDataOrError> getXMLInputDataOrError() = 0;
    virtual Ref<IyJSONAddress> getJSONAddress() = 0;
    virtual QString getJSONRoute() = 0;
    virtual Ref<IyXMLAddress> getXMLAddressWithoutText() = 0;
    virtual Ref<IyXMLAddress> getXMLAddressWithText() = 0;
    virtual Ref<IyXMLMoodyLocationNoText> getXMLMoodyLocationNoText() = 0;
    virtual Ref<IyXMLMoodyPint> getXMLMoodyPint() = 0;
    virtual bool getSupportsXMLMoodyLocationNoText() = 0;
    virtual bool getSupportsXMLMoodyPint() = 0;
    virtual TyXMLElementNavigatorElementType getXMLElement() = 0;
    // The node at the caret; XMLRoot receives the root of its tree.
    virtual Ref<IxXMLNode> getXMLNode(Ref<IxXMLNode> &XMLRoot) = 0;
    virtual Ref<IyXMLSyntax> getXMLSyntaxOfRootElement() = 0;
    virtual Ref<IyElement> getXMLSyntaxElement() = 0;
    virtual QString getXPath(const QString &PrefixDefaultNamespace) = 0;
    virtual QString getXPath2() = 0;
    // The thread's handlers; an empty one removes the handler.
    virtual TyFiletypeChangedEvent getOnFiletypeChanged() = 0;
    virtual void setOnFiletypeChanged(const TyFiletypeChangedEvent &OnFiletypeChanged) = 0;
    virtual TySelectionChangedEvent getOnSelectionChanged() = 0;
    virtual void setOnSelectionChanged(const TySelectionChangedEvent &OnSelectionChanged) = 0;
    virtual TyTextChangedEvent getOnTextChanged() = 0;
    virtual void setOnTextChanged(const TyTextChangedEvent &OnTextChanged) = 0;
};

// The control of a place without a participant (a hidden view): inactive,
// never up to date (sync ID -1), and deaf to everything the thread tells
// every control. It keeps only its three handlers.
class CySyncControlNIL : public CyObject, public virtual IySyncControl {
public:
    void OpenByXMLDOMDocument(bool, Int64, const Ref<IyDOMDocument> &, const QString &) override {}
    void OpenByXMLDOMXPathList(bool, Int64, const Ref<IyProcessorInfo> &, const Ref<IXMLDOMXPathList> &,
                               const QString &, const Ref<IyXMLErrs> &, const Ref<IyXMLErr> &) override {}
    void OpenByXMLElementWithAttributes(bool, Int64, const Ref<IyXMLElementWithAttributes> &) override {}
    void OpenByXMLNode(bool, Int64, const Ref<IxXMLNode> &) override {}
    void OpenByXMLSyntax(bool, Int64, const Ref<IyXMLSyntax> &) override {}
    void OpenByXMLSyntaxElement(bool, Int64, const Ref<IyElement> &) override {}
    void SelectByJSONAddress(const Ref<IyJSONAddress> &) override {}
    void SelectByJSONRoute(const QString &) override {}
    void SelectByXMLAddressWithoutText(const Ref<IyXMLAddress> &) override {}
    void SelectByXMLAddressWithText(const Ref<IyXMLAddress> &) override {}
    void SelectByXMLElement(const TyXMLElementNavigatorElementType &) override {}
    void SelectByXMLElementWithAttributes(const Ref<IyXMLElementWithAttributes> &) override {}
    void SelectByXMLMoodyLocationNoText(const Ref<IyXMLMoodyLocationNoText> &) override {}
    void SelectByXMLMoodyPint(const Ref<IyXMLMoodyPint> &) override {}
    void SelectByXMLNode(const Ref<IxXMLNode> &) override {}
    void SelectByXMLSyntaxElement(const Ref<IyElement> &) override {}
    void SelectByXPath_FRUIT_want_niet_echt_selection(const QString &) override {}
    void SelectCurrentElement() override;
    void SetFocus() override {}
    void SynchronizingStarted(Int64) override {}
    void SynchronizingReady(Int64, const QString &, const Ref<IyDOMParseError> &) override {}
    bool getIsSynchronizing() override { return false; }
    void setIsSynchronizing(bool) override {}
    bool getActive() override { return false; }
    bool getData() override { return false; }
    bool getFocused() override { return false; }
    bool getPanic() override { return false; }
    Int64 getSyncID() override { return -1; }
    Ref<IyFiletype> getFiletype() override;
    Ref<IyXMLPrefixMappings> getPrefixMappings() override;
    Ref<IyXMLPrefixMappings> getPrefixMappingsWithPrefixDefaultNamespace(const QString &, bool) override;
    Ref<IyXMLElementWithAttributes> getXMLElementWithAttributes() override;
    Ref<IyXMLInputDataOrError> getXMLInputDataOrError() override { return nullptr; }
    Ref<IyJSONAddress> getJSONAddress() override;
    QString getJSONRoute() override;
    Ref<IyXMLAddress> getXMLAddressWithoutText() override;
    Ref<IyXMLAddress> getXMLAddressWithText() override;
    Ref<IyXMLMoodyLocationNoText> getXMLMoodyLocationNoText() override;
    Ref<IyXMLMoodyPint> getXMLMoodyPint() override;
    bool getSupportsXMLMoodyLocationNoText() override { return false; }
    bool getSupportsXMLMoodyPint() override { return false; }
    TyXMLElementNavigatorElementType getXMLElement() override { return {-1, -1}; }
    Ref<IxXMLNode> getXMLNode(Ref<IxXMLNode> &XMLRoot) override;
    Ref<IyXMLSyntax> getXMLSyntaxOfRootElement() override;
    Ref<IyElement> getXMLSyntaxElement() override;
    QString getXPath(const QString &) override { return QString(); }
    QString getXPath2() override { return QString(); }
    TyFiletypeChangedEvent getOnFiletypeChanged() override { return _OnFiletypeChanged; }
    void setOnFiletypeChanged(const TyFiletypeChangedEvent &Value) override { _OnFiletypeChanged = Value; }
    TySelectionChangedEvent getOnSelectionChanged() override { return _OnSelectionChanged; }
    void setOnSelectionChanged(const TySelectionChangedEvent &Value) override { _OnSelectionChanged = Value; }
    TyTextChangedEvent getOnTextChanged() override { return _OnTextChanged; }
    void setOnTextChanged(const TyTextChangedEvent &Value) override { _OnTextChanged = Value; }

private:
    TyFiletypeChangedEvent _OnFiletypeChanged;
    TySelectionChangedEvent _OnSelectionChanged;
    TyTextChangedEvent _OnTextChanged;
};
