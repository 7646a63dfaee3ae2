#pragma once
// The pieces the Errors and Output windows are made of: their pages, the
// read-only editors and the error trees on them.

#include "Drawing/SVGImageList_y.h"

class QWidget;
class TPageControlW;
class TPageW;
class TxEditor;
class TyXMLErrorTreeViewW;

// A page control that fills its window, without tabs until told.
TPageControlW *NewResultPageControl(QWidget *Owner);
// A page of PageControl, with or without a tab.
TPageW *NewResultPage(TPageControlW *PageControl, bool Visible);
// An empty read-only editor filling Page: no margins, tab width 16.
TxEditor *NewResultEditor(TPageW *Page);
// An error tree filling Page, with those icons.
TyXMLErrorTreeViewW *NewResultTreeView(TPageW *Page, TySVGImageList *SeverityImages);
