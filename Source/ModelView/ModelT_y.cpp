/*
 * Serves the bound model's node until StartLock stores a deep clone; from then on getXMLData
 * answers the clone, until EndLock swaps it into the document or drops it. The stored clone is
 * itself the lock flag.
 */
#include "ModelView/ModelT_y.h"

#include "Collections/Exception_y.h"
#include "Collections/ResourceStrings_y.h"

namespace {

const ResourceString SModelTNotPlaced("ModelT_y", "The changed settings could not be put in place.");

} // namespace

TyModelT::TyModelT(QObject *Owner) : TyModel(Owner) { SetMV(New<CyComponentMV<TyModelT>>(this)); }

TyModelT::~TyModelT() { DetachMV(); }

void TyModelT::setModel(TyModel *Model) { RebindMV(this, GetAsMV(), _Model, Model, _ModelWatch); }

Ref<IyDOMNode> TyModelT::getXMLData() { return _XMLDataLocked ? _XMLDataLocked : getXMLDataNeverLocked(); }

Ref<IyDOMNode> TyModelT::getXMLDataNeverLocked() {
    return _Model ? SelectBelow(_Model->getXMLData(), getXPath()) : nullptr;
}

void TyModelT::StartLock() {
    // While already locked this reads the copy, so a second StartLock clones the edits made so
    // far. Without a data node the model stays unlocked.
    const Ref<IyDOMNode> data = getXMLData();
    _XMLDataLocked = data ? data->cloneNode(true) : nullptr;
}

bool TyModelT::EndLock(bool OK) {
    if (OK && _XMLDataLocked) {
        try {
            // Looked up past the lock: getXMLData would answer the clone, which has no parent.
            const Ref<IyDOMNode> node = getXMLDataNeverLocked();
            const Ref<IyDOMNode> parent = node ? node->getParentNode() : nullptr;
            if (!parent)
                throw QuintleException(SModelTNotPlaced.get());
            parent->replaceChild(_XMLDataLocked, node);
        } catch (const QuintleException &E) {
            // Dropping the copy here would lose the dialog's edits without a
            // word: keep it and say so once.
            ShowException(E);
            return false;
        } catch (const std::exception &E) {
            ShowException(QuintleException(SModelTNotPlaced.get(), E));
            return false;
        }
    }
    // Cleared before the update, so that the subtree reads the document again.
    _XMLDataLocked = nullptr;
    GetAsMV()->Update(true);
    return true;
}
