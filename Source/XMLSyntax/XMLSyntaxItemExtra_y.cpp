/*
 * Answers two questions about grammar items: which elements enclose an item, by walking up its
 * parents, and whether it can match nothing, by recursing down through its particles. Both switch
 * on the node type and throw for a kind they do not list.
 */
#include "XMLSyntax/XMLSyntaxItemExtra_y.h"

using TyExtraNodeType = XMLSyntaxItem_y::TyNodeType;

QString GetXMLSyntaxItemPath(const Ref<IyXMLSyntaxItem> &Item) {
    QString path;
    Ref<IyXMLSyntaxItem> item = Item;
    // The parent walk would pass over an element wrapped by an optional or repetition, so the walk
    // starts at the wrapped item. An optional around list inside root gives /root/list, not /root.
    // Only one wrapper is opened.
    if (Ref<IyOptional> optional = item.as<IyOptional>())
        item = optional->getItem();
    else if (Ref<IyRepetition> repetition = item.as<IyRepetition>())
        item = repetition->getItem();
    for (; item; item = item->getParent())
        switch (item->getNodeType()) {
        case TyExtraNodeType::nodeElement:
            path.prepend(u'/' + item.as<IyElement>()->getQName());
            break;
        case TyExtraNodeType::nodeElementRef:
            path.prepend(u'/' + item.as<IyElementRef>()->getQName());
            break;
        // These kinds group or wrap without a name of their own, so they add no step to the path.
        case TyExtraNodeType::nodeElements:
        case TyExtraNodeType::nodeComplexType:
        case TyExtraNodeType::nodeModelComplex:
        case TyExtraNodeType::nodeChoice:
        case TyExtraNodeType::nodeInterleave:
        case TyExtraNodeType::nodeOptional:
        case TyExtraNodeType::nodeRepetition:
        case TyExtraNodeType::nodeSequence:
            break;
        default:
            throw CyShouldNeverHappenException();
        }
    return path;
}

bool IsXMLSyntaxItemNullable(const Ref<IyXMLSyntaxItem> &Item) {
    switch (Item->getNodeType()) {
    // An element needs its tag whatever its content, so the content is not looked at. This also
    // ends the recursion for grammars whose elements contain themselves.
    case TyExtraNodeType::nodeElement:
    case TyExtraNodeType::nodeAny:
    case TyExtraNodeType::nodeElementRef:
        return false;
    case TyExtraNodeType::nodeChoice: {
        Ref<IyChoice> choice = Item.as<IyChoice>();
        for (int32_t i = 0; i < choice->getCount(); ++i)
            if (IsXMLSyntaxItemNullable(choice->getItems(i)))
                return true;
        // A choice needs one nullable branch, so an empty choice is not nullable, while an empty
        // sequence or interleave is.
        return false;
    }
    case TyExtraNodeType::nodeInterleave: {
        Ref<IyInterleave> interleave = Item.as<IyInterleave>();
        for (int32_t i = 0; i < interleave->getCount(); ++i)
            if (!IsXMLSyntaxItemNullable(interleave->getItems(i)))
                return false;
        return true;
    }
    case TyExtraNodeType::nodeSequence: {
        Ref<IySequence> sequence = Item.as<IySequence>();
        for (int32_t i = 0; i < sequence->getCount(); ++i)
            if (!IsXMLSyntaxItemNullable(sequence->getItems(i)))
                return false;
        return true;
    }
    case TyExtraNodeType::nodeOptional:
        return true;
    case TyExtraNodeType::nodeRepetition: {
        Ref<IyRepetition> repetition = Item.as<IyRepetition>();
        // A minimum above 0 still allows empty content when the repeated item is nullable, as in
        // one or more of an optional a.
        return repetition->getMin() == 0 || IsXMLSyntaxItemNullable(repetition->getItem());
    }
    default:
        throw CyShouldNeverHappenException();
    }
}
