#pragma once
// The global parameters of a stylesheet run: Clark name to value text (an
// XPath expression), mixing the stylesheet's own declarations (defaults) with
// values set from outside (a stored scenario text, a caller, the dialog).
//
// The stored text is a run of entries "name" U+D800 "value" U+D801, in the
// ordinal order of the names; the empty text is the empty set.

#include "XMLProcessor/XSLTElement_y.h"

inline constexpr char16_t XSLTParametersNameValueSeparator = u'\xD800';
inline constexpr char16_t XSLTParametersEntryTerminator = u'\xD801';

class IyXSLTParameters : public virtual IyObject {
public:
    // The stylesheet's top-level parameter declarations: each fills in its
    // default where no outside value is set (static ones never do); the first
    // declaration of a name is the one kept.
    virtual void AddForcedFromXSLT(const Ref<IyXSLTElementDictionary> &XSLTElements) = 0;
    virtual void AddNotForcedFromScenario(const QString &ClarkName, const QString &Value) = 0;
    virtual int32_t getCount() = 0;
    // Index from 0 to getCount() - 1, in the ordinal order of the names.
    virtual QString getClarkNames(int32_t Index) = 0;
    virtual QString getLocalNames(int32_t Index) = 0;
    virtual QString getNamespaces(int32_t Index) = 0;
    virtual QString getValues(int32_t Index) = 0;
    // The value counts as set from outside from then on.
    virtual void setValues(int32_t Index, const QString &Value) = 0;
    // The declaration's "select" (empty for an undeclared parameter).
    virtual QString getDefaultValues(int32_t Index) = 0;
    virtual bool getIsDefaultValues(int32_t Index) = 0;
    // Only outside values of declared, non-static parameters that differ from
    // the default and are not empty.
    virtual QString getDataFiltered() = 0;
    // Every value in force.
    virtual QString getDataUnfiltered() = 0;
    // True when the stored text this set was restored from held something
    // that could not be read, so that an empty set is not taken for a stored
    // "no parameters".
    virtual bool getDataIsUnreadable() = 0;
};

class CyXSLTParameters : public CyObject, public virtual IyXSLTParameters {
public:
    CyXSLTParameters();
    // An entry without its name/value separator makes the whole text
    // unreadable: the set is empty and says so. Text after the last
    // terminator is ignored, and also marks the text unreadable.
    explicit CyXSLTParameters(const QString &DataUnfiltered);

    void AddForcedFromXSLT(const Ref<IyXSLTElementDictionary> &XSLTElements) override;
    void AddNotForcedFromScenario(const QString &ClarkName, const QString &Value) override;
    int32_t getCount() override { return _Values->getCount(); }
    QString getClarkNames(int32_t Index) override { return _Values->getIDs(Index); }
    QString getLocalNames(int32_t Index) override;
    QString getNamespaces(int32_t Index) override;
    QString getValues(int32_t Index) override { return _Values->getValuesByIndex(Index); }
    void setValues(int32_t Index, const QString &Value) override;
    QString getDefaultValues(int32_t Index) override;
    bool getIsDefaultValues(int32_t Index) override;
    QString getDataFiltered() override;
    QString getDataUnfiltered() override;
    bool getDataIsUnreadable() override { return _DataIsUnreadable; }

private:
    // The declaration of ClarkName, or null.
    Ref<IyXSLTElement> FindDeclaration(const QString &ClarkName);
    static bool IsStatic(const Ref<IyXSLTElement> &Declaration);
    void Clear();

    Ref<IyFastStringAssoc> _Values;
    Ref<IyXSLTElementDictionary> _ValuesForcedFromXSLT;
    Ref<IyFastStringAssoc> _ValuesNotForcedFromScenario;
    bool _DataIsUnreadable = false;
};
