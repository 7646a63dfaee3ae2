#pragma once
// The snippet list of the Snippets window: a model-bound list view whose
// host sets it up and handles its double click.

#include "Windows/BoundViews/ListView_y.h"

class TySnippetsInspector : public TyListView {
    Q_OBJECT
public:
    using TyListView::TyListView;
};
