/*
 * Each getter hands the model's shared pointer to a new view, so no records are copied and edits
 * through the view reach the model.
 */
#include "XML/XMLModels_y.h"

Ref<IyXMLModelRelaxNCSchemas> CyXMLModels::getRelaxNCSchemas() {
    return New<CyXMLModelRelaxNCSchemas>(_RelaxNCSchemas);
}

Ref<IyXMLModelRelaxNGSchemas> CyXMLModels::getRelaxNGSchemas() {
    return New<CyXMLModelRelaxNGSchemas>(_RelaxNGSchemas);
}

Ref<IyXMLModelSchematronSchemas> CyXMLModels::getSchematronSchemas() {
    return New<CyXMLModelSchematronSchemas>(_SchematronSchemas);
}

Ref<IyXMLModelXMLSchemas> CyXMLModels::getXMLSchemas() { return New<CyXMLModelXMLSchemas>(_XMLSchemas); }
