/*
 * Enters the editor, its helper and the previewer in the class registry, each under its type name.
 */
#include "Windows/Editor/EditorClasses_y.h"

#include "Controls/ClassRegistry_y.h"
#include "Windows/Editor/Editor_xT.h"
#include "Windows/Editor/Previewer_y.h"

void RegisterEditorClasses() {
    RegisterClass<TxEditor>(QStringLiteral("TxEditor"));
    RegisterClass<TxEditorHelper>(QStringLiteral("TxEditorHelper"));
    RegisterClass<TyPreviewer>(QStringLiteral("TyPreviewer"));
}
