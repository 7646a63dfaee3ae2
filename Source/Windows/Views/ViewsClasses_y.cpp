#include "Windows/Views/ViewsClasses_y.h"

#include "Windows/Controls/ClassRegistry_y.h"
#include "Windows/Views/XMLErrorTreeView_y.h"

void RegisterViewsClasses() {
    // The error tree's name stands for its widget; the name without "W" is
    // the interface its producers reach.
    RegisterClass<TyXMLErrorTreeViewW>(QStringLiteral("TyXMLErrorTreeView"));
}
