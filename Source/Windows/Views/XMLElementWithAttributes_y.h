#pragma once
// The element at an editor's caret with its attributes, read once through
// the editor's own tokenizer when the object is made: the attributes its
// start tag carries and those the document's grammar declares for it, each
// with value, default, use and enumerated values. The attributes grid shows
// it and writes values through it. Nothing for a document that is not XML or
// whose tokenizer is in its panic state.
//
// The row types share their names with the grammar model's typed view; they
// live in a namespace named after this unit.

#include "Collections/Quintle_y.h"
#include "Collections/Set_y.h"
#include "XMLSyntax/XMLSyntaxItem_y.h"

#include <QPoint>

#include <utility>
#include <vector>

class TxEditor;
class IxXMLNode;

namespace XMLElementWithAttributes_y {

enum class TyXMLAttributeSource : uint8_t { srcSchema, srcXML };
using TyXMLAttributeSources = TySet<TyXMLAttributeSource>;

class IyXMLAttributeValueEnumeration : public virtual IyObject {
public:
    virtual int32_t getCount() = 0;
    virtual QString getValues(int32_t Index) = 0;
};

// The values the declared type enumerates; none without a declaration or
// for a type that enumerates nothing.
class CyXMLAttributeValueEnumeration : public CyObject, public virtual IyXMLAttributeValueEnumeration {
public:
    explicit CyXMLAttributeValueEnumeration(const Ref<IyAttribute> &Attribute);
    int32_t getCount() override;
    QString getValues(int32_t Index) override;

private:
    Ref<IyAttribute> _Attribute;
};

class IyXMLAttribute : public virtual IyObject {
public:
    virtual QString getName() = 0;
    virtual QString getDefaultValue() = 0;
    virtual QString getValue() = 0;
    virtual Ref<IyXMLAttributeValueEnumeration> getValueEnumeration() = 0;
    virtual TyXMLAttributeSources getSource() = 0;
    virtual TyAttributeUse getUse() = 0;
    virtual Ref<IyAttribute> getAttribute() = 0;
    virtual Ref<IxXMLNode> getXMLNode() = 0;
};

class CyXMLAttribute : public CyObject, public virtual IyXMLAttribute {
public:
    CyXMLAttribute(const QString &Name, const QString &DefaultValue, const QString &Value, TyXMLAttributeSources Source,
                   TyAttributeUse Use, const Ref<IyAttribute> &Attribute, const Ref<IxXMLNode> &XMLNode);
    QString getName() override { return _Name; }
    QString getDefaultValue() override { return _DefaultValue; }
    QString getValue() override { return _Value; }
    Ref<IyXMLAttributeValueEnumeration> getValueEnumeration() override;
    TyXMLAttributeSources getSource() override { return _Source; }
    TyAttributeUse getUse() override { return _Use; }
    Ref<IyAttribute> getAttribute() override { return _Attribute; }
    Ref<IxXMLNode> getXMLNode() override;

private:
    const QString _Name, _DefaultValue, _Value;
    const TyXMLAttributeSources _Source;
    const TyAttributeUse _Use;
    const Ref<IyAttribute> _Attribute;
    const Ref<IxXMLNode> _XMLNode;
};

class IyXMLAttributes : public virtual IyObject {
public:
    virtual bool Find(const QString &Name, Ref<IyXMLAttribute> &Attribute) = 0;
    // Exact, case-sensitive; -1 for none.
    virtual int32_t IndexOf(const QString &Name) = 0;
    virtual int32_t getCount() = 0;
    virtual Ref<IyXMLAttribute> getAttributes(int32_t Index) = 0;
};

// Sorted by name without regard to case (ties in ordinal order). Rows of
// the text and of the grammar merge only when their names are equal: "ID"
// and "id" are two attributes to XML, so they stay two rows.
class CyXMLAttributes : public CyObject, public virtual IyXMLAttributes {
public:
    CyXMLAttributes(const Ref<IxXMLNode> &Element, const Ref<IyComplexType> &ComplexType);
    bool Find(const QString &Name, Ref<IyXMLAttribute> &Attribute) override;
    int32_t IndexOf(const QString &Name) override;
    int32_t getCount() override { return int32_t(_Attributes.size()); }
    Ref<IyXMLAttribute> getAttributes(int32_t Index) override { return _Attributes.at(size_t(Index)); }

private:
    void Insert(const Ref<IyXMLAttribute> &Attribute);
    std::vector<Ref<IyXMLAttribute>> _Attributes;
};

} // namespace XMLElementWithAttributes_y

class IyXMLElementWithAttributes : public virtual IyObject {
public:
    // Sets the attribute's value, adding it to the start tag when it is not
    // there, in one undo step; the caret stays. The value is escaped for an
    // attribute value; a name that is no QName is refused (EConvertError).
    // Values are read and written as they stand for (x & y), not as the text
    // spells them (x &amp; y).
    virtual void AppendAttribute(const QString &Name, const QString &Value) = 0;
    // Replaces the element's content by Value, escaped as text.
    virtual void ChangeElementValue(const QString &Value) = 0;
    virtual void Refresh() = 0;
    // Column (X) and line (Y) of the start tag's "<"; (-1, -1) for none.
    virtual QPoint getPosition() = 0;
    virtual Ref<XMLElementWithAttributes_y::IyXMLAttributes> getAttributes() = 0;
    // Empty when there is no element at the caret.
    virtual QString getName() = 0;
    // Start of the start tag ("<"), (-1, -1) when there is none.
    virtual int32_t getLineHead() = 0;
    virtual int32_t getLineposHead() = 0;
    // The attributes the start tag carries, in document order.
    virtual int32_t getAttributeCount() = 0;
    virtual QString getAttributeName(int32_t Index) = 0;
    virtual QString getAttributeValue(int32_t Index) = 0;
};

class CyXMLElementWithAttributes : public CyObject, public virtual IyXMLElementWithAttributes {
public:
    // The editor is borrowed: the model lives no longer than one pass or one
    // grid showing it, on the UI thread.
    explicit CyXMLElementWithAttributes(TxEditor *Editor);

    void AppendAttribute(const QString &Name, const QString &Value) override;
    void ChangeElementValue(const QString &Value) override;
    void Refresh() override;
    QPoint getPosition() override { return {_LineposHead, _LineHead}; }
    Ref<XMLElementWithAttributes_y::IyXMLAttributes> getAttributes() override;
    QString getName() override { return _Name; }
    int32_t getLineHead() override { return _LineHead; }
    int32_t getLineposHead() override { return _LineposHead; }
    int32_t getAttributeCount() override { return int32_t(_Written.size()); }
    QString getAttributeName(int32_t Index) override { return _Written.at(size_t(Index)).first; }
    QString getAttributeValue(int32_t Index) override { return _Written.at(size_t(Index)).second; }

private:
    TxEditor *_Editor;
    Ref<IxXMLNode> _Element;
    Ref<IyComplexType> _ComplexType;
    Ref<XMLElementWithAttributes_y::IyXMLAttributes> _Attributes;
    QString _Name;
    int32_t _LineHead = -1;
    int32_t _LineposHead = -1;
    std::vector<std::pair<QString, QString>> _Written;
};

// What a value becomes inside an attribute value delimited by Quote (an
// ampersand that starts a reference stays one), and inside element content.
QString EscapeAttributeValue(const QString &Value, QChar Quote);
// The value an attribute's text stands for: predefined and character
// references replaced, others kept as written.
QString UnescapeAttributeValue(const QString &Value);
QString EscapeElementText(const QString &Value);
