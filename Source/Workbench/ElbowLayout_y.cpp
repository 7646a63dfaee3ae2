#include "Workbench/ElbowLayout_y.h"

#include "Collections/Assert_y.h"
#include "Workbench/WindowManager_y.h"
#include "Workbench/Window_y.h"

#include <algorithm>

namespace {

struct TyRow {
    Ref<IyDockHostABCs> &S;
    int32_t Size(int32_t i) const { return S->getDockHostABCs(i)->getWidthOrHeight(); }
    void Set(int32_t i, int32_t V) const { S->getDockHostABCs(i)->setWidthOrHeight(V); }
};

} // namespace

int32_t CyElbowLayout::GetDPI() {
    if (_DPI)
        return _DPI();
    if (TyWindow *Main = WindowManager()->getWindows()->getMainWindow())
        return CyDPIExpert::GetDPI(Main);
    return 96;
}

int32_t CyElbowLayout::AdjustDPIFontHeight(int32_t FontHeight) {
    return CyDPIExpert::AdjustFontHeight(GetDPI(), FontHeight);
}
int32_t CyElbowLayout::AntiAdjustDPIFontHeight(int32_t FontHeight) {
    return CyDPIExpert::AntiAdjustFontHeight(GetDPI(), FontHeight);
}
int32_t CyElbowLayout::AdjustDPIValue(int32_t Value) { return CyDPIExpert::AdjustValue(GetDPI(), Value); }
int32_t CyElbowLayout::AntiAdjustDPIValue(int32_t Value) { return CyDPIExpert::AntiAdjustValue(GetDPI(), Value); }

Ref<IyDockHostABCs> CyElbowLayout::Stretch(const Ref<IyDockHostABCs> &DockHostABCs,
                                           const Ref<IyDockHostGeometries> &DockHostGeometries, int32_t WidthOrHeight) {
    yAssert(DockHostABCs->getCount() == DockHostGeometries->getCount(), __FILE__, __LINE__);
    Ref<IyDockHostABCs> Sizes = DockHostABCs->Clone();
    const TyRow R{Sizes};
    const int32_t Count = Sizes->getCount();
    int32_t L = WidthOrHeight;
    int32_t SumMin = 0, SumPref = 0;
    // Positions with their Min and Preferred; a Preferred below Min counts as
    // Min, so the proportional share below never divides by zero.
    struct TyWindow_ {
        int32_t Index, Min, Preferred;
    };
    std::vector<TyWindow_> Flexible, Sized;
    for (int32_t i = 0; i < Count; ++i) {
        const Ref<IyDockHostGeometry> G = DockHostGeometries->getDockHostGeometries(i);
        if (i % 2 == 0) {
            R.Set(i, G->getPreferred());
            L -= G->getPreferred();
        } else if (G->getPreferred() == -1) {
            Flexible.push_back({i, G->getMin(), G->getMin()});
            SumMin += G->getMin();
            SumPref += G->getMin();
        } else {
            const int32_t Preferred = std::max(G->getPreferred(), G->getMin());
            Sized.push_back({i, G->getMin(), Preferred});
            SumMin += G->getMin();
            SumPref += Preferred;
        }
    }
    if (SumMin >= L) {
        for (int32_t i = 0; i < Count; ++i)
            R.Set(i, DockHostGeometries->getDockHostGeometries(i)->getMin());
    } else if (SumMin == SumPref) {
        int32_t Extra = L - SumPref;
        int32_t K = int32_t(Sized.size() + Flexible.size());
        for (const auto *Group : {&Sized, &Flexible})
            for (const TyWindow_ &W : *Group) {
                const int32_t Size = W.Min + Extra / K;
                R.Set(W.Index, Size);
                Extra -= Size - W.Min;
                --K;
            }
    } else if (SumPref < L && !Flexible.empty()) {
        for (const TyWindow_ &W : Sized)
            R.Set(W.Index, W.Preferred);
        int32_t Extra = L - SumPref;
        int32_t K = int32_t(Flexible.size());
        for (const TyWindow_ &W : Flexible) {
            const int32_t Size = W.Min + Extra / K;
            R.Set(W.Index, Size);
            Extra -= Size - W.Min;
            --K;
        }
    } else {
        for (const TyWindow_ &W : Flexible)
            R.Set(W.Index, W.Min);
        int32_t Avail = L - SumMin;
        int32_t Diff = SumPref - SumMin;
        for (const TyWindow_ &W : Sized) {
            const int32_t D = W.Preferred - W.Min;
            const int32_t Size = D == 0 ? W.Min : W.Min + int32_t((int64_t(D) * Avail) / Diff);
            R.Set(W.Index, Size);
            Avail -= Size - W.Min;
            Diff -= D;
        }
    }
    return Sizes;
}

Ref<IyDockHostABCs> CyElbowLayout::Dock(const Ref<IyDockHostABCs> &DockHostABCs,
                                        const Ref<IyDockHostGeometries> &DockHostGeometries, int32_t DockHostIndex,
                                        const Ref<IyDockHostGeometry> &DockHostGeometry, int32_t WidthOrHeight) {
    const int32_t r = DockHostIndex;
    const int32_t s0 = AdjustDPIValue(0), s5 = AdjustDPIValue(5);
    Ref<IyDockHostABCs> Sizes = DockHostABCs->Clone();
    if (Sizes->getCount() == 1) {
        Sizes->InsertBefore(r, New<CyDockHostABC>());
        Sizes->InsertAfter(r + 1, New<CyDockHostABC>());
        const TyRow R{Sizes};
        R.Set(r, s0);
        R.Set(r + 1, WidthOrHeight - s0 - s0);
        R.Set(r + 2, s0);
        return Sizes;
    }
    int32_t P;
    if (DockHostGeometry->getPreferred() == -1) {
        int32_t Sum = 0, Odd = 0;
        for (int32_t i = 1; i < Sizes->getCount(); i += 2) {
            Sum += Sizes->getDockHostABCs(i)->getWidthOrHeight();
            ++Odd;
        }
        P = Sum / (Odd + 1);
        Sizes = Stretch(Sizes, DockHostGeometries, WidthOrHeight - P);
    } else {
        P = DockHostGeometry->getPreferred();
        Sizes = Stretch(Sizes, DockHostGeometries, WidthOrHeight - P - s5);
    }
    const int32_t n = Sizes->getCount();
    const bool Start = r == 0, End = r + 1 == n;
    Sizes->InsertBefore(r, New<CyDockHostABC>());
    Sizes->InsertAfter(r + 1, New<CyDockHostABC>());
    DockHostGeometries->InsertBefore(r, nullptr);
    DockHostGeometries->InsertAfter(r + 1, nullptr);
    const TyRow R{Sizes};
    const int32_t Before = Start ? s0 : s5, After = End ? s0 : s5;
    R.Set(r, Before);
    R.Set(r + 1, P);
    R.Set(r + 2, After);
    DockHostGeometries->setDockHostGeometries(r, New<CyDockHostGeometry>(Before, Before));
    DockHostGeometries->setDockHostGeometries(r + 1, New<CyDockHostGeometry>(DockHostGeometry->getMin(), P));
    DockHostGeometries->setDockHostGeometries(r + 2, New<CyDockHostGeometry>(After, After));
    for (int32_t i = 1; i < Sizes->getCount(); i += 2)
        DockHostGeometries->setDockHostGeometries(
            i, New<CyDockHostGeometry>(DockHostGeometries->getDockHostGeometries(i)->getMin(), R.Size(i)));
    return Stretch(Sizes, DockHostGeometries, WidthOrHeight);
}

Ref<IyDockHostABCs> CyElbowLayout::Undock(const Ref<IyDockHostABCs> &DockHostABCs,
                                          const Ref<IyDockHostGeometries> &DockHostGeometries, int32_t DockHostIndex,
                                          int32_t WidthOrHeight) {
    const int32_t r = DockHostIndex;
    Ref<IyDockHostABCs> Sizes = DockHostABCs->Clone();
    const TyRow R{Sizes};
    if (Sizes->getCount() == 3) {
        R.Set(r, R.Size(r - 1) + R.Size(r) + R.Size(r + 1));
        Sizes->Remove(r - 1);
        DockHostGeometries->Remove(r - 1);
        Sizes->Remove(r);
        DockHostGeometries->Remove(r);
        return Stretch(Sizes, DockHostGeometries, WidthOrHeight);
    }
    const int32_t n = Sizes->getCount();
    const bool EndGap = r == 1 || r + 2 == n;
    Sizes->Remove(r - 1);
    DockHostGeometries->Remove(r - 1);
    Sizes->Remove(r);
    DockHostGeometries->Remove(r);
    const int32_t Gap = AdjustDPIValue(EndGap ? 0 : 5);
    R.Set(r - 1, Gap);
    DockHostGeometries->setDockHostGeometries(r - 1, New<CyDockHostGeometry>(Gap, Gap));
    return Stretch(Sizes, DockHostGeometries, WidthOrHeight);
}
