#pragma once
// The pieces the Errors and Output windows are made of: their pages, the
// read-only editors and the error trees on them, and what the trees ask of
// the document command layer.

#include "Drawing/SVGImageList_y.h"

#include <functional>
#include <vector>

class QWidget;
class TActionManagerW;
class TActionPopupMenuW;
class TActionW;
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
// An error tree filling Page, with those icons, whose markers are made and
// removed in the editors of the open documents (visible or not) and whose
// jumps go to them. A jump that fails shows the command layer's reason.
TyXMLErrorTreeViewW *NewResultTreeView(TPageW *Page, TySVGImageList *SeverityImages, bool MarkersVisible);

// A window's Copy action and its popup menu (colour group B), whose
// entries are brought up to date each time it opens.
TActionW *NewResultCopyAction(TActionManagerW *Manager, std::function<void()> Execute, std::function<bool()> Enabled);
TActionPopupMenuW *NewResultPopupMenu(QWidget *Owner, const std::vector<TActionW *> &Actions);
