#pragma once
// A root model over a document of its own, made anew at every update of its
// node: the document element "root", which OnCreateXMLDataEvent fills (one
// element per row, one child element per column, texts escaped as the
// settings files escape them); without a handler it holds one element
// "fake". The XPath is not used.

#include "DOM/MSXML/DOM.h"
#include "ModelView/Model_y.h"

#include <QList>
#include <QStringList>

#include <functional>

class TyModelA : public TyModel {
public:
    using TyCreateXMLDataEvent = std::function<void(TyModelA *Sender, const Ref<IyDOMElement> &XMLData)>;

    explicit TyModelA(QObject *Owner = nullptr);
    ~TyModelA() override;

    // Stores the handler and updates the model's subtree.
    void setOnCreateXMLData(const TyCreateXMLDataEvent &Handler);
    TyCreateXMLDataEvent OnCreateXMLDataEvent;

    // Optional: the rows the document is made of, read at every update.
    // Rows equal to those of the last update keep the document as it is,
    // so an idle pass builds and compares no DOM while nothing changed;
    // OnCreateXMLDataEvent then writes getRows() into the new document.
    using TyGetRowsEvent = std::function<void(TyModelA *Sender, QList<QStringList> &Rows)>;
    TyGetRowsEvent OnGetRowsEvent;
    const QList<QStringList> &getRows() const { return _Rows; }

    // Rebuilds the document; errors of the handler reach the caller.
    void Synchronize(bool Reset) override;
    Ref<IyDOMNode> getXMLData() override;
    // Grows when a rebuild gives other contents than the one before.
    int64_t getChangeCount() const { return _ChangeCount; }
    uint64_t getStamp() override { return uint64_t(_ChangeCount) + 1; }

private:
    void Build();

    Ref<IyDOMDocument> _XMLDOMDocument;
    QString _XML;
    QList<QStringList> _Rows;
    bool _RowsBuilt = false;
    int64_t _ChangeCount = 0;
};
