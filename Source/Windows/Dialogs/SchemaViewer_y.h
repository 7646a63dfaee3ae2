#pragma once
// "Schema Viewer": the content model of a grammar's global elements as a
// tree, with their annotations; a toolbar toggle shows their attributes.

#include "Windows/Dialogs/DialogWindow_y.h"
#include "XML/Filetype_y.h"
#include "XMLSyntax/XMLSyntaxItem_y.h"

class TActionManagerW;
class TActionToolBarW;
class TActionW;
class TyXMLModelInspector;

class TySchemaViewer : public TyDialogWindow {
    Q_OBJECT
public:
    explicit TySchemaViewer(QWidget *Owner = nullptr);

    TActionManagerW *getMainActionManagerW() const { return _MainActionManagerW; }
    void setMainActionManagerW(TActionManagerW *Value) { _MainActionManagerW = Value; }
    Ref<IyFiletype> getFiletype() const { return _Filetype; }
    void setFiletype(const Ref<IyFiletype> &Value) { _Filetype = Value; }

    // Shows Item in the inspector; none empties it.
    void Open(const Ref<IyXMLSyntaxItem> &Item);
    TyXMLModelInspector *getXMLModelInspector() const { return _XMLModelInspector; }
    TActionW *getShowAttributesAction() const { return _ShowAttributesAction; }

private:
    TActionManagerW *_MainActionManagerW = nullptr;
    Ref<IyFiletype> _Filetype;
    TyXMLModelInspector *_XMLModelInspector = nullptr;
    TActionManagerW *_ActionManagerW = nullptr;
    TActionToolBarW *_ActionToolBar = nullptr;
    TActionW *_ShowAttributesAction = nullptr;
};

// The one instance; Item is opened at every call.
TySchemaViewer *GetSchemaViewer(TActionManagerW *ActionManager, const Ref<IyXMLSyntaxItem> &Item);
