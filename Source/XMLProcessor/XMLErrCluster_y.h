#pragma once
// An ordered gathering of error lists, the unit the result views take. Every
// list is held through a cap of 100 errors; nothing is merged or removed.

#include "XMLProcessor/XMLErrFilters_y.h"

class IyXMLErrCluster : public virtual IyObject {
public:
    // A one-error list with that description.
    virtual void Add(const QString &Description, const Ref<IyXMLErr> &XMLErr) = 0;
    // The list itself, held by reference: errors its owner adds later show.
    virtual void Add(const Ref<IyXMLErrs> &XMLErrs) = 0;
    virtual int32_t getCount() = 0;
    // The capped wrapper at Index (not checked).
    virtual Ref<IyXMLErrs> getXMLErrs(int32_t Index) = 0;
};

class CyXMLErrCluster : public CyObject, public virtual IyXMLErrCluster {
public:
    explicit CyXMLErrCluster(const Ref<IyXMLErrs> &XMLErrs);
    CyXMLErrCluster();

    void Add(const QString &Description, const Ref<IyXMLErr> &XMLErr) override;
    void Add(const Ref<IyXMLErrs> &XMLErrs) override;
    int32_t getCount() override { return _XMLErrCluster->getCount(); }
    Ref<IyXMLErrs> getXMLErrs(int32_t Index) override { return _XMLErrCluster->getItems(Index); }

private:
    Ref<IyFastObjectList<IyXMLErrs>> _XMLErrCluster;
};
