/*
 * Orders node wrappers by node address, taken as integers because the language gives no dependable
 * order for unrelated pointers under <.
 */
#include "XML/XMLDOMWrapper_y.h"

Int64 CyXMLDOMNodeWrapper::CompareToObject(const Ref<IyObject> &O) {
    const Ref<IyXMLDOMNodeWrapper> other = O.as<IyXMLDOMNodeWrapper>();
    if (!other)
        return CyObject::CompareToObject(O);
    const auto own = reinterpret_cast<uintptr_t>(_XMLDOMNode.identity());
    const auto theirs = reinterpret_cast<uintptr_t>(other->getXMLDOMNode().identity());
    return own < theirs ? -1 : own > theirs ? 1 : 0;
}
