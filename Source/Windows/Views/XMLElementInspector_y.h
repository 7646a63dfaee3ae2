#pragma once
// The attributes grid of one editor: Name and Value of each row of an
// attributes model, required rows in bold, rows the text does not carry in
// italics, a value equal to its default underlined, hints of enumerated
// values and defaults in empty values. A committed value goes through the
// model into the editor text.

#include "Controls/VirtualStringTreeEx_y.h"
#include "Windows/Views/XMLElementWithAttributes_y.h"

#include <QWidget>

#include <functional>

class TyXMLElementInspectorModel;

using TyXMLElementInspectorAttributeChangedEvent =
    std::function<void(QObject *Sender, const QString &Name, const QString &Value)>;
using TyXMLElementInspectorFocusChangedEvent = std::function<void(QObject *Sender)>;

class TyXMLElementInspector : public QWidget {
    Q_OBJECT
public:
    explicit TyXMLElementInspector(QWidget *Owner = nullptr);
    ~TyXMLElementInspector() override;

    virtual void Open(const Ref<IyXMLElementWithAttributes> &XMLElementWithAttributes);
    // No model, no rows, no columns.
    virtual void Close();
    QPoint getPosition() const;
    Ref<XMLElementWithAttributes_y::IyXMLAttribute> getAttributes(int32_t Row) const;
    TVirtualStringTreeEx *getTreeView() const { return _Tree; }
    bool getIsReadOnly() const { return _IsReadOnly; }
    void setIsReadOnly(bool Value) { _IsReadOnly = Value; }
    // The grid has the focus, or one of its cells is being edited.
    bool getFocused() const;
    Ref<IyXMLElementWithAttributes> getXMLElementWithAttributes() const { return _XMLElementWithAttributes; }

    // Commits Text as the value of Row, as a typed edit does.
    void CommitValue(int32_t Row, const QString &Text);

    TyXMLElementInspectorAttributeChangedEvent OnAttributeChanged;
    TyXMLElementInspectorFocusChangedEvent OnFocusChanged;

protected:
    void changeEvent(QEvent *Event) override;
    void resizeEvent(QResizeEvent *Event) override;

private:
    friend class TyXMLElementInspectorModel;
    bool _IsReadOnly = false;
    Ref<IyXMLElementWithAttributes> _XMLElementWithAttributes;
    TVirtualStringTreeEx *_Tree;
    TyXMLElementInspectorModel *_Model;
};
