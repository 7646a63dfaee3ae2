/*
 * Each lookup has an expert collect the declarations for a context position into a fresh
 * dictionary, then searches that dictionary with a probe record carrying only the wanted Clark
 * name. Nothing found is kept between calls; the object's only state is the factory that makes the
 * experts.
 */
#include "XMLProcessor/XSLTExpertDeclarations_y.h"

namespace {
// The probe that finds the record of a Clark name in a dictionary.
Ref<IyXSLTElement> Probe(const QString &ClarkName) {
    return New<CyXSLTElementFixed>(TyArrayOfString{QStringLiteral("name")}, TyArrayOfString{ClarkName}, QString());
}
} // namespace

// An empty NewExpert, the default argument, is replaced here, so both lookups can call _NewExpert
// without testing it first.
CyXSLTExpertDeclarations::CyXSLTExpertDeclarations(std::function<Ref<IyXSLTExpert>()> NewExpert)
    : _NewExpert(NewExpert ? std::move(NewExpert) : [] { return Ref<IyXSLTExpert>(New<CyXSLTExpert>()); }) {}

bool CyXSLTExpertDeclarations::FindFunction(const Ref<IyURL> &StylesheetURL, int32_t ContextLine,
                                            int32_t ContextLinepos, bool MustBeStatic, const QString &ClarkName) {
    Ref<IyXSLTElementDictionary> found = New<CyFastObjectDictionary<IyXSLTElement>>();
    _NewExpert()->CollectFunctionClarkNames(StylesheetURL, ContextLine, ContextLinepos, found, MustBeStatic);
    return found->Find(Probe(ClarkName));
}

bool CyXSLTExpertDeclarations::FindVariable(const Ref<IyURL> &StylesheetURL, int32_t ContextLine,
                                            int32_t ContextLinepos, bool MustBeStatic, const QString &ClarkName,
                                            QString &As, QString &Select, QString &Annotation) {
    Ref<IyXSLTElementDictionary> found = New<CyFastObjectDictionary<IyXSLTElement>>();
    _NewExpert()->CollectVariableClarkNames(StylesheetURL, ContextLine, ContextLinepos, found, MustBeStatic);
    int32_t where;
    // On a miss As, Select and Annotation keep what the caller had in them, so they mean something
    // only after true; where is likewise read only after a hit.
    if (!found->Find(Probe(ClarkName), where))
        return false;
    const Ref<IyXSLTElement> declaration = found->getItems(where);
    As = declaration->getValues(QStringLiteral("as"));
    Select = declaration->getValueSelectOrShadowSelect();
    Annotation = declaration->getAnnotation();
    return true;
}

void InitializeXSLTExpertDeclarations() { SetXPath31StylesheetDeclarations(New<CyXSLTExpertDeclarations>()); }

// Passing null replaces the object that InitializeXSLTExpertDeclarations handed over.
void FinalizeXSLTExpertDeclarations() { SetXPath31StylesheetDeclarations(nullptr); }
