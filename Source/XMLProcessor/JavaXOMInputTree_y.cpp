/*
 * Wraps a Java tree object in a C++ tree that holds a new JNI reference of its own and remembers
 * the document's file type.
 */
#include "XMLProcessor/JavaXOMInputTree_y.h"

Ref<IyXOMInputTree> WrapJavaXOMInputTree(const Ref<IyJavaObject> &JavaObject, const Ref<IyFiletype> &Filetype,
                                         bool IsGlobalRef) {
    if (!JavaObject || !JavaObject->getID())
        return nullptr;
    const jobject id = IsGlobalRef ? JavaObject->NewGlobalRef() : JavaObject->NewLocalRef();
    const Ref<CyJavaXOMInputTree> tree = New<CyJavaXOMInputTree>(id, IsGlobalRef);
    tree->setFiletype(Filetype);
    return tree;
}
