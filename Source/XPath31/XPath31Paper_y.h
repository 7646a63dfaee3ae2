#pragma once
// A catalogue of XPath help texts: entries of a signature and an annotation,
// listed in insertion order, found by signature or by name and arity, and
// kept per token for keyword-like constructs.

#include "Collections/Fast/FastMap_y.h"
#include "XPath31/XPath31Tokens_y.h"

class IyXPath31PaperItem : public virtual IyObject {
public:
    virtual QString getSignature() = 0;
    virtual QString getAnnotation() = 0;
};

class CyXPath31PaperItem : public CyObject, public virtual IyXPath31PaperItem {
public:
    CyXPath31PaperItem(const QString &Signature, const QString &Annotation);
    CyXPath31PaperItem(const QString &Signature, const QString &Header, const QString &Annotation);
    CyXPath31PaperItem(const QString &Signature, const QString &Header, const QString &Annotation,
                       const QString &Documentation);

    QString getSignature() override { return _Signature; }
    QString getAnnotation() override { return _Annotation; }

private:
    const QString _Signature;
    const QString _Annotation;
};

using IyXPath31PaperItemList = IyFastObjectList<IyXPath31PaperItem>;

class IyXPath31Paper : public virtual IyObject {
public:
    virtual void Add(const QString &Signature, const QString &Annotation) = 0;
    virtual void Add(const QString &Signature, const QString &Header, const QString &Annotation) = 0;
    virtual void Add(const QString &Signature, const QString &Header, const QString &Annotation,
                     const QString &Documentation) = 0;
    virtual void Add(TyXPath31Token XPath31Token, const QString &Name, const QString &Header,
                     const QString &Annotation) = 0;
    virtual Ref<IyXPath31PaperItemList> getList() = 0;
    virtual Ref<IyXPath31PaperItemList> getListByXPath31Token(TyXPath31Token XPath31Token) = 0;
    // Arity is a name, "#" and the number of arguments ("fn:abs#1").
    virtual QString getTooltipByArity(const QString &Arity) = 0;
    virtual QString getTooltipBySignature(const QString &Signature) = 0;
};

class CyXPath31Paper : public CyObject, public virtual IyXPath31Paper {
public:
    CyXPath31Paper();

    void Add(const QString &Signature, const QString &Annotation) override;
    void Add(const QString &Signature, const QString &Header, const QString &Annotation) override;
    void Add(const QString &Signature, const QString &Header, const QString &Annotation,
             const QString &Documentation) override;
    void Add(TyXPath31Token XPath31Token, const QString &Name, const QString &Header,
             const QString &Annotation) override;
    Ref<IyXPath31PaperItemList> getList() override { return _ListByXPath31Token[int(TyXPath31Token::X_ERROR)]; }
    Ref<IyXPath31PaperItemList> getListByXPath31Token(TyXPath31Token XPath31Token) override {
        return _ListByXPath31Token[int(XPath31Token)];
    }
    QString getTooltipByArity(const QString &Arity) override;
    QString getTooltipBySignature(const QString &Signature) override;

    // The arity key of a signature: the text before its first "(", "#" and
    // the number of "#" characters in it ("fn:concat(#, #)" gives fn:concat#2).
    static QString ArityKey(const QString &Signature);

private:
    void AddItem(const Ref<IyXPath31PaperItem> &Item);

    Ref<IyXPath31PaperItemList> _ListByXPath31Token[XPath31TokenCount];
    Ref<IyFastObjectMap<IyXPath31PaperItem>> _MapByArity;
    Ref<IyFastObjectMap<IyXPath31PaperItem>> _MapBySignature;
};
