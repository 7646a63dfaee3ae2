#pragma once
// How long each dock host of a docking area is along its direction: when a
// window is dropped into a gap (Dock), when one leaves (Undock) and when the
// area's length changes (Stretch). No state: every call takes the current
// extents and geometries and answers a new extents list. Even positions are
// gaps (0 long at the ends, 5 at 96 DPI between windows), odd ones windows.

#include "Workbench/DockHostGeometry_y.h"

#include <functional>

class IyElbowLayout : public virtual IyObject {
public:
    virtual int32_t AdjustDPIValue(int32_t Value) = 0;
    // Two entries more; inserts into and changes DockHostGeometries.
    virtual Ref<IyDockHostABCs> Dock(const Ref<IyDockHostABCs> &DockHostABCs,
                                     const Ref<IyDockHostGeometries> &DockHostGeometries, int32_t DockHostIndex,
                                     const Ref<IyDockHostGeometry> &DockHostGeometry, int32_t WidthOrHeight) = 0;
    // Two entries fewer; removes from and changes DockHostGeometries.
    virtual Ref<IyDockHostABCs> Undock(const Ref<IyDockHostABCs> &DockHostABCs,
                                       const Ref<IyDockHostGeometries> &DockHostGeometries, int32_t DockHostIndex,
                                       int32_t WidthOrHeight) = 0;
    // The same length; the geometries stay.
    virtual Ref<IyDockHostABCs> Stretch(const Ref<IyDockHostABCs> &DockHostABCs,
                                        const Ref<IyDockHostGeometries> &DockHostGeometries, int32_t WidthOrHeight) = 0;
};

class CyElbowLayout : public CyObject, public virtual IyElbowLayout {
public:
    // The DPI the gap lengths scale to; by default the main window's.
    explicit CyElbowLayout(std::function<int32_t()> DPI = nullptr) : _DPI(std::move(DPI)) {}

    virtual int32_t AdjustDPIFontHeight(int32_t FontHeight);
    virtual int32_t AntiAdjustDPIFontHeight(int32_t FontHeight);
    int32_t AdjustDPIValue(int32_t Value) override;
    virtual int32_t AntiAdjustDPIValue(int32_t Value);
    Ref<IyDockHostABCs> Dock(const Ref<IyDockHostABCs> &DockHostABCs,
                             const Ref<IyDockHostGeometries> &DockHostGeometries, int32_t DockHostIndex,
                             const Ref<IyDockHostGeometry> &DockHostGeometry, int32_t WidthOrHeight) override;
    Ref<IyDockHostABCs> Undock(const Ref<IyDockHostABCs> &DockHostABCs,
                               const Ref<IyDockHostGeometries> &DockHostGeometries, int32_t DockHostIndex,
                               int32_t WidthOrHeight) override;
    Ref<IyDockHostABCs> Stretch(const Ref<IyDockHostABCs> &DockHostABCs,
                                const Ref<IyDockHostGeometries> &DockHostGeometries, int32_t WidthOrHeight) override;

private:
    int32_t GetDPI();
    std::function<int32_t()> _DPI;
};
