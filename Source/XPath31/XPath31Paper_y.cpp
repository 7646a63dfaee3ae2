#include "XPath31/XPath31Paper_y.h"

namespace {
const QString CRLF = QStringLiteral("\r\n");

QString Find(const Ref<IyFastObjectMap<IyXPath31PaperItem>> &Map, const QString &Key) {
    int32_t where;
    if (!Map->Find(Key, where))
        return QString();
    return Map->getValuesByIndex(where)->getAnnotation();
}
} // namespace

CyXPath31PaperItem::CyXPath31PaperItem(const QString &Signature, const QString &Annotation)
    : _Signature(Signature), _Annotation(Annotation) {}

CyXPath31PaperItem::CyXPath31PaperItem(const QString &Signature, const QString &Header, const QString &Annotation)
    : _Signature(Signature), _Annotation(Header + CRLF + Annotation) {}

CyXPath31PaperItem::CyXPath31PaperItem(const QString &Signature, const QString &Header, const QString &Annotation,
                                       const QString &Documentation)
    : _Signature(Signature), _Annotation(Header + CRLF + Annotation + CRLF + Documentation) {}

CyXPath31Paper::CyXPath31Paper()
    : _MapByArity(New<CyFastObjectMap<IyXPath31PaperItem>>()),
      _MapBySignature(New<CyFastObjectMap<IyXPath31PaperItem>>()) {
    for (auto &list : _ListByXPath31Token)
        list = New<CyFastObjectList<IyXPath31PaperItem>>();
}

QString CyXPath31Paper::ArityKey(const QString &Signature) {
    const qsizetype open = Signature.indexOf(u'(');
    const QString name = open < 0 ? QString() : Signature.left(open);
    return name + u'#' + QString::number(Signature.count(u'#'));
}

void CyXPath31Paper::AddItem(const Ref<IyXPath31PaperItem> &Item) {
    getList()->InsertAtEnd(Item);
    _MapByArity->setValuesByID(ArityKey(Item->getSignature()), Item);
    _MapBySignature->setValuesByID(Item->getSignature(), Item);
}

void CyXPath31Paper::Add(const QString &Signature, const QString &Annotation) {
    AddItem(New<CyXPath31PaperItem>(Signature, Annotation));
}

void CyXPath31Paper::Add(const QString &Signature, const QString &Header, const QString &Annotation) {
    AddItem(New<CyXPath31PaperItem>(Signature, Header, Annotation));
}

void CyXPath31Paper::Add(const QString &Signature, const QString &Header, const QString &Annotation,
                         const QString &Documentation) {
    AddItem(New<CyXPath31PaperItem>(Signature, Header, Annotation, Documentation));
}

void CyXPath31Paper::Add(TyXPath31Token XPath31Token, const QString &Name, const QString &Header,
                         const QString &Annotation) {
    Ref<IyXPath31PaperItem> item = New<CyXPath31PaperItem>(Name, Header, Annotation);
    _ListByXPath31Token[int(XPath31Token)]->InsertAtEnd(item);
    _MapBySignature->setValuesByID(Name, item);
}

QString CyXPath31Paper::getTooltipByArity(const QString &Arity) { return Find(_MapByArity, Arity); }

QString CyXPath31Paper::getTooltipBySignature(const QString &Signature) { return Find(_MapBySignature, Signature); }
