#pragma once
// The sync control of the active editor's XPath evaluator page: shows each
// evaluation (the result in the list, a count or the error in the label, the
// faulty part of the expression underlined), tells the thread when the user
// edits the expression (the page is out of date from then on, though the
// document did not change), keeps the caret and the selected result in step
// both ways, and gives the editor the focus on a double click in the list.
// The page's events are taken back when the control goes.

#include "Sync/SyncControl_y.h"
#include "Windows/Views/XPathEvaluatorStack_y.h"

#include <QPointer>

class CyXPathEvaluatorSyncControl : public CySyncControlNIL {
public:
    explicit CyXPathEvaluatorSyncControl(const Ref<IyXPathEvaluator> &XPathEvaluator);
    ~CyXPathEvaluatorSyncControl() override;

    void OpenByXMLDOMXPathList(bool ForceSync, Int64 SyncID, const Ref<IyProcessorInfo> &ProcessorInfo,
                               const Ref<IXMLDOMXPathList> &XMLDOMXPathList,
                               const QString &PrefixDefaultNamespaceForViewing, const Ref<IyXMLErrs> &XMLErrs,
                               const Ref<IyXMLErr> &XPathErr) override;
    void SelectByJSONRoute(const QString &JSONRoute) override;
    void SelectByXMLAddressWithoutText(const Ref<IyXMLAddress> &XMLAddressWithoutText) override;
    void SelectByXMLMoodyPint(const Ref<IyXMLMoodyPint> &XMLMoodyPint) override;
    void SelectCurrentElement() override {}
    void SetFocus() override;
    bool getIsSynchronizing() override { return _XPathEvaluatorIsSynchronizing; }
    void setIsSynchronizing(bool Value) override { _XPathEvaluatorIsSynchronizing = Value; }
    bool getActive() override;
    bool getData() override;
    bool getFocused() override;
    Int64 getSyncID() override { return _XPathEvaluator->getUniqueCurrentID(); }
    QString getJSONRoute() override;
    Ref<IyXMLAddress> getXMLAddressWithText() override;
    Ref<IyXMLMoodyPint> getXMLMoodyPint() override;
    bool getSupportsXMLMoodyLocationNoText() override { return false; }
    bool getSupportsXMLMoodyPint() override;
    // The expression as the user typed it.
    QString getXPath2() override;
    void setOnSelectionChanged(const TySelectionChangedEvent &Value) override;

    // The expression changed.
    void ChangeOrUndoEvent();
    void LeftButtonDoubleClickEvent();

private:
    Ref<IyXPathEvaluator> _XPathEvaluator;
    QPointer<TyXPathEditor> _XPathEditor;
    QPointer<TyXMLErrorLabel> _XMLErrorLabel;
    QPointer<TXMLDOMNodeListBoxW> _XMLDOMNodeListBox;
    bool _XPathEvaluatorIsSynchronizing = false;
};
