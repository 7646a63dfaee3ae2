/*
 * Keeps prefix-to-namespace bindings in two forms: a flat map backed by a string association, and
 * a stack of scopes for walking nested elements. The stack holds the bindings of the open scopes
 * in one array, where _CurrentHead marks the start of the innermost scope and _CurrentTail the
 * next free slot, while _Stack saves the heads of the outer ones. An element needs Push before its
 * Adds and Pop after them. CreateXMLPrefixMappings flattens the stack into a map.
 */
#include "XML/XMLPrefixMappings_y.h"

CyXMLPrefixMappings::CyXMLPrefixMappings() : _Items(New<CyFastStringAssoc>()) {}

Ref<IyXMLPrefixMappings> CyXMLPrefixMappings::Clone() {
    Ref<CyXMLPrefixMappings> copy = New<CyXMLPrefixMappings>();
    for (int32_t i = 0, n = _Items->getCount(); i < n; ++i)
        copy->_Items->setValuesByID(_Items->getIDs(i), _Items->getValuesByIndex(i));
    return copy;
}

QString CyXMLPrefixMappings::getNamespaceURIByPrefix(const QString &Prefix) {
    int32_t where = 0;
    return _Items->Find(Prefix, where) ? _Items->getValuesByIndex(where) : QString();
}

void CyXMLPrefixMappings::setNamespaceURIByPrefix(const QString &Prefix, const QString &NamespaceURI) {
    if (!NamespaceURI.isEmpty())
        _Items->setValuesByID(Prefix, NamespaceURI);
    else if (_Items->Find(Prefix))
        _Items->Remove(Prefix);
}

QString CyXMLPrefixMappings::getPrefixByNamespaceURI(const QString &NamespaceURI) {
    for (int32_t i = 0, n = _Items->getCount(); i < n; ++i)
        if (yString::IS_LITERAL(_Items->getValuesByIndex(i), NamespaceURI))
            return _Items->getIDs(i);
    return QString();
}

bool CyXMLPrefixMappings::getIsNamespaceURIMember(const QString &NamespaceURI) {
    for (int32_t i = 0, n = _Items->getCount(); i < n; ++i)
        if (yString::IS_LITERAL(_Items->getValuesByIndex(i), NamespaceURI))
            return true;
    return false;
}

// ---------------------------------------------------------------------------

CyXMLIteratorPNA::CyXMLIteratorPNA() : _Current(size_t(_CurrentSize)), _Stack(size_t(_StackSize)) {
    _Stack[0] = 0;
    // Gives the empty prefix a binding to the empty URI, so Find succeeds for it even before a
    // default namespace is added.
    Add(QString(), QString());
}

void CyXMLIteratorPNA::Add(const QString &Prefix, const QString &NamespaceURI) {
    if (_StackCount <= 0)
        return;
    if (_CurrentTail >= _CurrentSize) {
        _CurrentSize *= 2;
        _Current.resize(size_t(_CurrentSize));
    }
    TyXMLIteratorPNA &b = _Current[size_t(_CurrentTail++)];
    b.Prefix = Prefix;
    b.NamespaceURI = yString::Trim(NamespaceURI);
}

bool CyXMLIteratorPNA::Find(const QString &Prefix, QString &NamespaceURI) {
    for (int32_t i = _CurrentTail - 1; i >= 0; --i)
        if (yString::IS_LITERAL(_Current[size_t(i)].Prefix, Prefix)) {
            NamespaceURI = _Current[size_t(i)].NamespaceURI;
            return true;
        }
    return false;
}

void CyXMLIteratorPNA::Push() {
    // Below zero (more pops than pushes) there is no scope to save a head for.
    if (_StackCount >= 0) {
        if (_StackCount >= _StackSize) {
            _StackSize *= 2;
            _Stack.resize(size_t(_StackSize));
        }
        // With head 0 and tail 1 after construction, Push saves 0 in slot 1 and moves the head to
        // 1; two Adds take the tail to 3, and Pop returns to tail 1 and head 0.
        _Stack[size_t(_StackCount)] = _CurrentHead;
    }
    ++_StackCount;
    _CurrentHead = _CurrentTail;
}

void CyXMLIteratorPNA::Pop() {
    if (_StackCount > 0) {
        _CurrentTail = _CurrentHead;
        _CurrentHead = _Stack[size_t(_StackCount - 1)];
    }
    // Counting goes on below zero: after one pop too many the next Push only brings the count back
    // to 0, and Add stays ignored until another Push.
    --_StackCount;
}

Ref<IyXMLPrefixMappings> CyXMLIteratorPNA::CreateXMLPrefixMappings() {
    Ref<IyXMLPrefixMappings> m = New<CyXMLPrefixMappings>();
    for (int32_t i = 0; i < _CurrentTail; ++i)
        if (!_Current[size_t(i)].NamespaceURI.isEmpty())
            m->setNamespaceURIByPrefix(_Current[size_t(i)].Prefix, _Current[size_t(i)].NamespaceURI);
    return m;
}
