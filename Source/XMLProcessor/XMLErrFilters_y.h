#pragma once
// Error lists that show fewer errors than a processor reported: a cap (a
// view of the list it wraps) and filters (snapshots of the kept errors).

#include "XMLProcessor/XMLErr_y.h"

// Shows at most 100 errors of the list it wraps, then one error saying how
// many more there are (at the first of them); a list of 101 shows whole.
// Everything else, the description included, passes to that list; an index
// past the shown ones reaches the wrapped list.
class CyXMLErrsMaxCount : public CyObject, public virtual IyXMLErrs {
public:
    static constexpr int32_t MaxCount = 100;

    explicit CyXMLErrsMaxCount(const Ref<IyXMLErrs> &XMLErrs) : _XMLErrs(XMLErrs) {}
    QString getDescription() override { return _XMLErrs->getDescription(); }
    void setDescription(const QString &Description) override { _XMLErrs->setDescription(Description); }
    int32_t getCount() override { return std::min(_XMLErrs->getCount(), MaxCount + 1); }
    Ref<IyXMLErr> getXMLErr(int32_t Index) override;

private:
    Ref<IyXMLErrs> _XMLErrs;
    Ref<IyXMLErr> _More;
};

// The errors of a list that a test keeps, in order, with the list's
// description as it was when the filter was made. The source is not held.
class CyXMLErrsFiltered : public CyObject, public virtual IyXMLErrs {
public:
    QString getDescription() override { return _XMLErrs->getDescription(); }
    void setDescription(const QString &Description) override { _XMLErrs->setDescription(Description); }
    int32_t getCount() override { return _XMLErrs->getCount(); }
    Ref<IyXMLErr> getXMLErr(int32_t Index) override { return _XMLErrs->getXMLErr(Index); }

protected:
    // Drop answers true for an error to leave out.
    template <class F> CyXMLErrsFiltered(const Ref<IyXMLErrs> &XMLErrs, F Drop) {
        const Ref<CyFastObjectList<IyXMLErr>> kept = New<CyFastObjectList<IyXMLErr>>();
        const int32_t count = XMLErrs->getCount();
        for (int32_t i = 0; i < count; ++i)
            if (Ref<IyXMLErr> e = XMLErrs->getXMLErr(i); !Drop(e))
                kept->InsertAtEnd(e);
        _XMLErrs = New<CyXMLErrs>(Ref<IyFastObjectList<IyXMLErr>>(kept), XMLErrs->getDescription());
    }

private:
    Ref<IyXMLErrs> _XMLErrs;
};

// Drops reason IDs "cvc-id.1", "cvc-id.2" and "cvc-id.3".
class CyXMLErrsIgnoreIDREF : public CyXMLErrsFiltered {
public:
    explicit CyXMLErrsIgnoreIDREF(const Ref<IyXMLErrs> &XMLErrs);
};

// Drops reason ID "XTDE0040" (no such initial template) only.
class CyXMLErrsIgnoreInitialTemplateDoesNotExist : public CyXMLErrsFiltered {
public:
    explicit CyXMLErrsIgnoreInitialTemplateDoesNotExist(const Ref<IyXMLErrs> &XMLErrs);
};

// Drops reason ID "XTDE0040" and warnings.
class CyXMLErrsIgnoreInitialTemplateDoesNotExistAndWarning : public CyXMLErrsFiltered {
public:
    explicit CyXMLErrsIgnoreInitialTemplateDoesNotExistAndWarning(const Ref<IyXMLErrs> &XMLErrs);
};

// Drops reason IDs "FODC0002", "FODC0005", "FOUT1170" and terminations.
class CyXMLErrsIgnoreTermination : public CyXMLErrsFiltered {
public:
    explicit CyXMLErrsIgnoreTermination(const Ref<IyXMLErrs> &XMLErrs);
};

// Drops warnings.
class CyXMLErrsIgnoreWarnings : public CyXMLErrsFiltered {
public:
    explicit CyXMLErrsIgnoreWarnings(const Ref<IyXMLErrs> &XMLErrs);
};

// Drops warnings and reason IDs "FORG0001", "XTDE0980", "XPTY0004".
class CyXMLErrsIgnoreWarningsFORG0001XTDE0980XPTY0004 : public CyXMLErrsFiltered {
public:
    explicit CyXMLErrsIgnoreWarningsFORG0001XTDE0980XPTY0004(const Ref<IyXMLErrs> &XMLErrs);
};
