/*
 * Builds the main window's commands from tables and keeps their state current. The constructor
 * makes the actions, hangs them on menus and toolbar, and attaches helpers that fill list menus
 * from models; later steps find actions by name, so that order is fixed. Input, focus, clipboard
 * and editor changes mark the state stale, and UpdateAll then reruns the OnUpdate handlers at idle
 * time or just before a shortcut or click. Handlers fetch the active file when they are called.
 * The event filter also settles ambiguous keys, Escape, Ctrl+Tab and keys pressed in floated
 * windows.
 */
#include "ToolWindows/MainToolWindowActions_y.h"

#include "Collections/Assert_y.h"
#include "Collections/ResourceStrings_y.h"
#include "Collections/ScopeGuard_y.h"
#include "Coloring/ColoringManager_y.h"
#include "Coloring/Schemes_y.h"
#include "Controls/HintWindow_y.h"
#include "Controls/PageControl_y.h"
#include "Controls/ShortCut_y.h"
#include "Dialogs/MessageBox_y.h"
#include "IO/PathOrURL_y.h"
#include "IO/URLGUI_y.h"
#include "IO/URLSyntax_y.h"
#include "IO/UTFDisplay_y.h"
#include "ModelView/ActionMenuHelper_y.h"
#include "ModelView/ModelA_y.h"
#include "ModelView/ModelD_y.h"
#include "ModelView/ModelM_y.h"
#include "Services/IdleDispatcher_y.h"
#include "Sync/ToolResultWindows_y.h"
#include "System/Command_xI.h"
#include "System/Projects_y.h"
#include "System/WebBrowsers_y.h"
#include "Text/MarkupDocument_xI.h"
#include "ToolWindows/ArchiveToolWindow_y.h"
#include "ToolWindows/EditorGroups_y.h"
#include "ToolWindows/EditorToolWindow_y.h"
#include "ToolWindows/ExternalURLs_y.h"
#include "ToolWindows/FilesToolWindow_y.h"
#include "ToolWindows/InspectorToolWindows_y.h"
#include "ToolWindows/MainToolWindowExtra_y.h"
#include "ToolWindows/MainToolWindow_y.h"
#include "ToolWindows/ModelToolWindow_y.h"
#include "ToolWindows/SnippetsToolWindow_y.h"
#include "ToolWindows/XPathToolWindow_y.h"
#include "Windows/Editor/EditorCMD_xT.h"
#include "Windows/Editor/Editor_xT.h"
#include "Windows/Editor/FoldingService_y.h"
#include "Workbench/Window_y.h"
#include "XML/Filetype_y.h"
#include "XML/MSXMLHexEncoder_y.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QKeyEvent>
#include <QMenu>
#include <QShortcutEvent>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <span>

namespace {

// First half of the key of each text in the tables, and the unit name handed to yAssert.
const char *const cUnit = "MainToolWindow_y";

// One command of the form. CreateActions turns each row into one TActionW, in table order.
struct TyActionRow {
    // Becomes the object name and the lookup key. The menu, toolbar, popup and shortcut tables
    // refer to it as a string, so a rename must be carried through all of them.
    const char *Name;
    ResourceString Caption;
    // Null for no shortcut; otherwise read by KeySequenceOf. Two rows may hold the same key:
    // XML_Validate and JSON_Validate both have F8, and ExecuteSharedShortcut picks between them.
    const char *Shortcut;
    // Index into the image list, or -1 for no image. The numbers used in the rows, 0 to 24, have
    // their drawings in ActionImageSVG.
    int32_t ImageIndex;
};

// The actions of the form, category by category. Shortcut texts are Qt's
// portable forms; "Num" marks a key of the numeric keypad.
const TyActionRow cActionRows[] = {
    {"File_New", {cUnit, "&New"}, "Ctrl+N", -1},
    {"File_NewFile", {cUnit, "New &File"}, nullptr, 0},
    {"File_NewFromTemplates", {cUnit, "New from Te&mplates"}, nullptr, -1},
    {"File_Open", {cUnit, "&Open..."}, "Ctrl+O", 1},
    {"File_OpenFromServer", {cUnit, "Op&en from Server..."}, nullptr, -1},
    {"File_OpenURL", {cUnit, "Open &URL..."}, "Ctrl+Shift+O", -1},
    {"File_Reload", {cUnit, "R&eload"}, "F5", 21},
    {"File_OpenRecentPlaceholder", {cUnit, "Open &Recent"}, nullptr, -1},
    {"File_Save", {cUnit, "&Save"}, "Ctrl+S", 2},
    {"File_SaveToServer", {cUnit, "Save to Ser&ver..."}, nullptr, -1},
    {"File_SaveAs", {cUnit, "Save &As..."}, "Ctrl+Shift+S", -1},
    {"File_SaveAll", {cUnit, "Sa&ve All"}, nullptr, 3},
    {"File_Close", {cUnit, "&Close"}, "Ctrl+F4", 20},
    {"File_CloseAll", {cUnit, "Close A&ll"}, "Ctrl+Shift+F4", -1},
    {"File_CloseOthers", {cUnit, "Close Ot&hers"}, nullptr, -1},
    {"File_Print", {cUnit, "&Print..."}, "Ctrl+P", 4},
    {"File_Exit", {cUnit, "E&xit"}, "Alt+F4", -1},
    {"Edit_Undo", {cUnit, "&Undo"}, "Ctrl+Z", 5},
    {"Edit_Redo", {cUnit, "&Redo"}, "Ctrl+Y", 6},
    {"Edit_Cut", {cUnit, "Cu&t"}, "Ctrl+X", 7},
    {"Edit_Copy", {cUnit, "&Copy"}, "Ctrl+C", 8},
    {"Edit_Paste", {cUnit, "&Paste"}, "Ctrl+V", 9},
    {"Edit_SelectAll", {cUnit, "Select &All"}, "Ctrl+A", -1},
    {"Edit_FoldingPlaceholder", {cUnit, "Foldin&g"}, nullptr, -1},
    {"Edit_Fold", {cUnit, "&Fold"}, "Ctrl+,", -1},
    {"Edit_Unfold", {cUnit, "&Unfold"}, "Ctrl+.", -1},
    {"Edit_FoldAll", {cUnit, "F&old All"}, "Ctrl+Shift+,", -1},
    {"Edit_UnfoldAll", {cUnit, "U&nfold All"}, "Ctrl+Shift+.", -1},
    {"Edit_SnippetsPlaceholder", {cUnit, "&Snippets"}, nullptr, -1},
    {"Edit_CopyPath", {cUnit, "Copy Path"}, nullptr, -1},
    {"Edit_CopyURL", {cUnit, "Copy URL"}, nullptr, -1},
    {"Find_FindText", {cUnit, "&Find Text..."}, "Ctrl+F", 10},
    {"Find_ReplaceText", {cUnit, "&Replace Text..."}, "Ctrl+H", 11},
    {"Find_ReplaceTextInAll", {cUnit, "R&eplace Text in All..."}, "Ctrl+Shift+H", -1},
    {"Find_FindPrevious", {cUnit, "Find &Previous"}, "Shift+F3", -1},
    {"Find_FindNext", {cUnit, "Find &Next"}, "F3", -1},
    {"Find_GoToDefinition", {cUnit, "Go To De&finition"}, "F12", -1},
    {"Find_GoToLine", {cUnit, "&Go To Line..."}, "Ctrl+G", 24},
    {"Find_BookmarksPlaceholder", {cUnit, "&Bookmarks"}, nullptr, -1},
    {"Find_CreateBookmark", {cUnit, "Create Bookmark"}, nullptr, -1},
    {"Find_GoToBookmark", {cUnit, "GoTo Bookmark"}, nullptr, -1},
    {"Find_ClearAllBookmarks", {cUnit, "Clear All Bookmarks"}, nullptr, -1},
    {"View_ShowFilesView", {cUnit, "&Files"}, "Ctrl+Alt+F", -1},
    {"View_ShowArchiveView", {cUnit, "&Archive"}, "Ctrl+Alt+A", -1},
    {"View_ShowAttributesView", {cUnit, "A&ttributes"}, "Ctrl+Alt+T", -1},
    {"View_ShowEntitiesView", {cUnit, "&Entities"}, "Ctrl+Alt+E", -1},
    {"View_ShowModelView", {cUnit, "&Model"}, "Ctrl+Alt+M", -1},
    {"View_ShowOutlineView", {cUnit, "&Outline"}, "Ctrl+Alt+O", -1},
    {"View_ShowXPathView", {cUnit, "&XPath"}, "Ctrl+Alt+X", -1},
    {"View_ShowErrorsView", {cUnit, "E&rrors"}, "Ctrl+Alt+R", -1},
    {"View_ShowOutputView", {cUnit, "O&utput"}, "Ctrl+Alt+U", -1},
    {"View_ShowSnippetsView", {cUnit, "&Snippets"}, "Ctrl+Alt+S", -1},
    {"View_AlwaysOnTop", {cUnit, "A&lways on Top"}, nullptr, -1},
    {"View_FullScreen", {cUnit, "Full S&creen"}, "F11", -1},
    {"View_ZoomPlaceholder", {cUnit, "&Zoom"}, nullptr, -1},
    {"View_ZoomIn", {cUnit, "Zoom &In"}, "Ctrl+Num++", 22},
    {"View_ZoomOut", {cUnit, "&Zoom Out"}, "Ctrl+Num+-", 23},
    {"View_ZoomReset", {cUnit, "&100%"}, "Ctrl+Num+0", -1},
    {"View_1Editor", {cUnit, "&1 Editor"}, "Shift+Alt+1", -1},
    {"View_2Editors", {cUnit, "&2 Editors"}, "Shift+Alt+2", -1},
    {"View_3Editors", {cUnit, "&3 Editors"}, "Shift+Alt+3", -1},
    {"XML_CheckWellFormedness", {cUnit, "Check &Well-formedness"}, "F7", -1},
    {"XML_Validate", {cUnit, "&Validate"}, "F8", 12},
    {"XML_ValidateAll", {cUnit, "Validate &All"}, "Shift+F8", -1},
    {"XML_Format", {cUnit, "&Format"}, "Ctrl+M", 16},
    {"XML_FormatAll", {cUnit, "Format A&ll"}, "Ctrl+Shift+M", -1},
    {"XML_IndentSelectedLines", {cUnit, "&Indent Selected Lines"}, "Ctrl+Shift+I", -1},
    {"XML_GoToBeginOfElement", {cUnit, "Go To &Begin of Element"}, "Ctrl+[", -1},
    {"XML_GoToEndOfElement", {cUnit, "Go To &End of Element"}, "Ctrl+]", -1},
    {"XML_SelectElement", {cUnit, "&Select Element"}, "Ctrl+E", -1},
    {"XML_CopyXPath", {cUnit, "Copy &XPath"}, "Ctrl+Shift+X", -1},
    {"XML_PreviewInDefaultBrowser", {cUnit, "Preview in Default Browser"}, "F6", -1},
    {"Refactor_RenameAllElements", {cUnit, "&Rename All Elements..."}, nullptr, -1},
    {"Refactor_RenameNamespacePrefix", {cUnit, "R&ename Namespace Prefix..."}, nullptr, -1},
    {"Refactor_CommentSelection", {cUnit, "&Comment Selection"}, "Shift+Alt+C", -1},
    {"Refactor_UncommentSelection", {cUnit, "&Uncomment Selection"}, "Shift+Alt+U", -1},
    {"Refactor_SurroundWithElementTags", {cUnit, "&Surround with Element Tags..."}, "Shift+Alt+E", -1},
    {"Refactor_RemoveElementTags", {cUnit, "Re&move Element Tags"}, "Shift+Alt+X", -1},
    {"Refactor_RemoveAttributes", {cUnit, "Remove Attributes"}, nullptr, -1},
    {"Refactor_RemoveAttribute", {cUnit, "Remove Attribute"}, "Shift+Alt+A", -1},
    {"Refactor_JoinElements", {cUnit, "&Join Elements"}, "Shift+Alt+J", -1},
    {"Refactor_SplitElement", {cUnit, "S&plit Element"}, "Shift+Alt+S", -1},
    {"Refactor_CopyTextInSelection", {cUnit, "Cop&y Text in Selection"}, nullptr, -1},
    {"Refactor_DeleteTextInSelection", {cUnit, "&Delete Text in Selection"}, nullptr, -1},
    {"Refactor_LowercaseTextInSelection", {cUnit, "&Lowercase Text in Selection"}, "Shift+Alt+L", -1},
    {"Refactor_UppercaseTextInSelection", {cUnit, "&Uppercase Text in Selection"}, "Shift+Alt+U", -1},
    {"Schema_AssociateDTDOrSchema", {cUnit, "&Associate DTD or Schema..."}, nullptr, -1},
    {"Schema_GenerateSampleXMLFromDTD", {cUnit, "&Generate Sample XML from DTD..."}, nullptr, -1},
    {"Schema_GenerateSampleXMLFromRelaxNGSchema", {cUnit, "G&enerate Sample XML from Relax NG Schema..."}, nullptr, -1},
    {"Schema_GenerateSampleXMLFromXMLSchema", {cUnit, "Ge&nerate Sample XML from XML Schema..."}, nullptr, -1},
    {"Schema_GenerateDTDFromSampleXML", {cUnit, "Genera&te DTD from Sample XML..."}, nullptr, -1},
    {"Schema_GenerateRelaxNGSchemaFromSampleXML", {cUnit, "Generate Relax NG S&chema from Sample XML..."}, nullptr, -1},
    {"Schema_GenerateXMLSchemaFromSampleXML", {cUnit, "Gene&rate XML Schema from Sample XML..."}, nullptr, -1},
    {"Schema_GoToDTDPlaceholder", {cUnit, "Go To &DTD"}, nullptr, -1},
    {"Schema_GoToRelaxNGSchemaPlaceholder", {cUnit, "G&o To Relax NG Schema"}, nullptr, -1},
    {"Schema_GoToSchematronSchemaPlaceholder", {cUnit, "Go To &Schematron"}, nullptr, -1},
    {"Schema_GoToXMLSchemaPlaceholder", {cUnit, "Go To &XML Schema"}, nullptr, -1},
    {"Schema_SchemaViewer", {cUnit, "Schema &Viewer"}, nullptr, -1},
    {"Schema_LearnXMLStructure", {cUnit, "&Learn XML Structure"}, nullptr, 17},
    {"XSLT_RunXSLTTransformation", {cUnit, "&Run XSLT Transformation"}, "F9", 13},
    {"XSLT_SetupTransformation", {cUnit, "&Setup XSLT Transformation..."}, "Ctrl+F9", 15},
    {"Project_New", {cUnit, "&New Project"}, nullptr, -1},
    {"Project_Open", {cUnit, "&Open Project..."}, nullptr, -1},
    {"Project_OpenRecentProjectPlaceHolder", {cUnit, "Open &Recent Project"}, nullptr, -1},
    {"Project_SaveAs", {cUnit, "Sa&ve Project As..."}, nullptr, -1},
    {"Project_Close", {cUnit, "&Close Project"}, nullptr, -1},
    {"JSON_Validate", {cUnit, "&Validate"}, "F8", -1},
    {"JSON_ValidateAll", {cUnit, "Validate &All"}, "Shift+F8", -1},
    {"JSON_Format", {cUnit, "&Format"}, "Ctrl+M", -1},
    {"JSON_FormatAll", {cUnit, "Format A&ll"}, "Ctrl+Shift+M", -1},
    {"Tools_ConvertCSVToXML", {cUnit, "Convert &CSV to XML..."}, nullptr, -1},
    {"Tools_ConvertExcelToXML", {cUnit, "Convert &Excel to XML..."}, nullptr, -1},
    {"Options_GeneralSettingsDialog", {cUnit, "&General..."}, nullptr, -1},
    {"Options_LanguageDialog", {cUnit, "L&anguage..."}, nullptr, -1},
    {"Options_WorkspaceSettingsDialog", {cUnit, "&Workspace..."}, nullptr, -1},
    {"Options_ColorSchemesPlaceHolder", {cUnit, "Color &Themes"}, nullptr, -1},
    {"Options_ColorsDialog", {cUnit, "&Colors..."}, nullptr, -1},
    {"Options_FontsDialog", {cUnit, "&Font..."}, nullptr, -1},
    {"Options_EditorSettingsDialog", {cUnit, "E&ditor..."}, nullptr, -1},
    {"Options_IndentationDialog", {cUnit, "&Indentation..."}, nullptr, -1},
    {"Options_XMLCompletionSettingsDialog", {cUnit, "&XML Completion..."}, nullptr, -1},
    {"Options_XMLFormattingOptionsDialog", {cUnit, "XML Fo&rmatting..."}, nullptr, -1},
    {"Options_XMLValidationOptionsDialog", {cUnit, "XML &Validation..."}, nullptr, -1},
    {"Options_XPathEvaluationOptionsDialog", {cUnit, "X&Path Evaluation..."}, nullptr, -1},
    {"Options_XSLTTransformationOptionsDialog", {cUnit, "X&SLT Transformation..."}, nullptr, -1},
    {"Options_FrameworksDialog", {cUnit, "Fra&meworks..."}, nullptr, -1},
    {"Options_XMLCatalogsDialog", {cUnit, "XM&L Catalogs..."}, nullptr, -1},
    {"Options_ServersDialog", {cUnit, "S&ervers..."}, nullptr, -1},
    {"Options_SnippetsDialog", {cUnit, "S&nippets..."}, nullptr, -1},
    {"Options_KeyboardShortcutsDialog", {cUnit, "Sh&ortcuts..."}, nullptr, -1},
    {"Options_ToggleWhitespace", {cUnit, "Show W&hitespace"}, nullptr, 18},
    {"Options_ToggleTextWrap", {cUnit, "Text &Wrap"}, nullptr, 19},
    {"Window_SelectPreviousTab", {cUnit, "Select &Previous Tab"}, "Ctrl+Shift+Tab", -1},
    {"Window_SelectNextTab", {cUnit, "Select &Next Tab"}, "Ctrl+Tab", -1},
    {"Window_GoBackInTime", {cUnit, "&Go Back in Time"}, "Alt+Left", -1},
    {"Window_GoForwardInTime", {cUnit, "G&o Forward in Time"}, "Alt+Right", -1},
    {"Window_WindowsAnchor", {cUnit, "[&ANCHOR]"}, nullptr, -1},
    {"Help_OpenHelp", {cUnit, "Tarnwick &Help"}, "F1", -1},
    {"Help_ContactUsOnline", {cUnit, "C&ontact Us (online)"}, nullptr, -1},
    {"Help_OpenFAQOnline", {cUnit, "&Frequently Asked Questions (online)"}, nullptr, -1},
    {"Help_CheckForUpdates", {cUnit, "Check for &Updates"}, nullptr, -1},
    {"Help_AboutDialog", {cUnit, "&About Tarnwick"}, nullptr, -1},
};

// The menu bar's own captions where they differ from the action's.
struct TyTextRow {
    // Name of a row in cActionRows.
    const char *Name;
    ResourceString Text;
};
// CreateMenus gives each command listed here an entry of its own through MirrorEntry, so
// File_Reload reads "Re&load" in the bar while the action keeps "R&eload". The tab popup uses the
// same table.
const TyTextRow cMenuCaptions[] = {
    {"File_Reload", {cUnit, "Re&load"}},
    {"File_SaveAs", {cUnit, "S&ave As..."}},
    {"File_SaveAll", {cUnit, "Save All"}},
    {"File_CloseAll", {cUnit, "Close All"}},
    {"Find_GoToDefinition", {cUnit, "G&o To Definition"}},
    {"Refactor_CommentSelection", {cUnit, "C&omment Selection"}},
    {"Refactor_UncommentSelection", {cUnit, "Un&comment Selection"}},
    {"Refactor_RemoveAttributes", {cUnit, "Remove &Attributes"}},
    {"Refactor_RemoveAttribute", {cUnit, "Remo&ve Attribute"}},
    {"Options_ColorSchemesPlaceHolder", {cUnit, "&Themes"}},
};

// The editor popup's own captions where the action's would share an access
// key with another entry of the popup (Copy, Paste, Select Element,
// Uppercase Text in Selection keep theirs).
const TyTextRow cEditorPopupCaptions[] = {
    {"Refactor_CommentSelection", {cUnit, "C&omment Selection"}},
    {"Refactor_UncommentSelection", {cUnit, "U&ncomment Selection"}},
    {"Refactor_SurroundWithElementTags", {cUnit, "Surround &with Element Tags..."}},
    {"Refactor_SplitElement", {cUnit, "Spl&it Element"}},
};

// The toolbar's items and their tool-tips.
const TyTextRow cToolbarItems[] = {
    {"File_NewFile", {cUnit, "New File"}},
    {"File_Open", {cUnit, "Open File"}},
    {"File_Save", {cUnit, "Save File"}},
    {"File_SaveAll", {cUnit, "Save All Files"}},
    {"File_Print", {cUnit, "Print File"}},
    {"Edit_Undo", {cUnit, "Undo"}},
    {"Edit_Redo", {cUnit, "Redo"}},
    {"Edit_Cut", {cUnit, "Cut"}},
    {"Edit_Copy", {cUnit, "Copy"}},
    {"Edit_Paste", {cUnit, "Paste"}},
    {"Find_FindText", {cUnit, "Find Text"}},
    {"Find_ReplaceText", {cUnit, "Replace Text"}},
    {"XML_Validate", {cUnit, "Validate"}},
    {"XSLT_RunXSLTTransformation", {cUnit, "Run XSLT Transformation"}},
    {"XSLT_SetupTransformation", {cUnit, "Setup XSLT Transformation"}},
    {"XML_Format", {cUnit, "Format File"}},
    {"Schema_LearnXMLStructure", {cUnit, "Learn XML Structure"}},
    {"Options_ToggleWhitespace", {cUnit, "Show Whitespace"}},
    {"Options_ToggleTextWrap", {cUnit, "Text Wrap"}},
};

// Runs parallel to cMenuItems: entry m is the caption over item list m, so a menu is added or
// moved in both. The built-in texts are also the keys of _TopMenus, where "&File" and "&Project"
// are looked up literally.
const ResourceString cMenus[] = {{cUnit, "&File"},        {cUnit, "&Edit"},     {cUnit, "F&ind"},   {cUnit, "&View"},
                                 {cUnit, "&XML"},         {cUnit, "&Refactor"}, {cUnit, "S&chema"}, {cUnit, "XS&LT"},
                                 {cUnit, "&Project"},     {cUnit, "&JSON"},     {cUnit, "&Tools"},  {cUnit, "&Window"},
                                 {cUnit, "Prefere&nces"}, {cUnit, "&Help"}};

// The items of each menu in order; "|" is a separator.
const std::vector<std::vector<const char *>> cMenuItems = {
    {"File_New",
     "File_NewFile",
     "File_NewFromTemplates",
     "|",
     "File_Open",
     "File_OpenFromServer",
     "File_OpenURL",
     "File_Reload",
     "File_OpenRecentPlaceholder",
     "|",
     "File_Save",
     "File_SaveToServer",
     "File_SaveAs",
     "File_SaveAll",
     "|",
     "File_Close",
     "File_CloseAll",
     "File_CloseOthers",
     "|",
     "File_Print",
     "|",
     "File_Exit"},
    {"Edit_Undo", "Edit_Redo", "|", "Edit_Cut", "Edit_Copy", "Edit_Paste", "|", "Edit_SelectAll", "|",
     "Edit_FoldingPlaceholder", "|", "Edit_SnippetsPlaceholder"},
    {"Find_FindText", "Find_ReplaceText", "Find_ReplaceTextInAll", "|", "Find_FindPrevious", "Find_FindNext", "|",
     "Find_GoToDefinition", "Find_GoToLine", "|", "Find_BookmarksPlaceholder"},
    {"View_ShowFilesView",
     "View_ShowArchiveView",
     "|",
     "View_ShowAttributesView",
     "View_ShowEntitiesView",
     "View_ShowModelView",
     "View_ShowOutlineView",
     "View_ShowXPathView",
     "|",
     "View_ShowErrorsView",
     "View_ShowOutputView",
     "|",
     "View_ShowSnippetsView",
     "|",
     "View_AlwaysOnTop",
     "View_FullScreen",
     "View_ZoomPlaceholder",
     "|",
     "View_1Editor",
     "View_2Editors",
     "View_3Editors"},
    {"XML_CheckWellFormedness", "XML_Validate", "XML_ValidateAll", "|", "XML_Format", "XML_FormatAll",
     "XML_IndentSelectedLines", "|", "XML_GoToBeginOfElement", "XML_GoToEndOfElement", "XML_SelectElement", "|",
     "XML_CopyXPath"},
    {"Refactor_RenameAllElements", "Refactor_RenameNamespacePrefix", "|", "Refactor_CommentSelection",
     "Refactor_UncommentSelection", "|", "Refactor_SurroundWithElementTags", "Refactor_RemoveElementTags", "|",
     "Refactor_RemoveAttributes", "Refactor_RemoveAttribute", "|", "Refactor_JoinElements", "Refactor_SplitElement",
     "|", "Refactor_CopyTextInSelection", "Refactor_DeleteTextInSelection", "Refactor_LowercaseTextInSelection",
     "Refactor_UppercaseTextInSelection"},
    {"Schema_AssociateDTDOrSchema", "|", "Schema_GenerateSampleXMLFromDTD", "Schema_GenerateSampleXMLFromRelaxNGSchema",
     "Schema_GenerateSampleXMLFromXMLSchema", "|", "Schema_GenerateDTDFromSampleXML",
     "Schema_GenerateRelaxNGSchemaFromSampleXML", "Schema_GenerateXMLSchemaFromSampleXML", "|",
     "Schema_GoToDTDPlaceholder", "Schema_GoToRelaxNGSchemaPlaceholder", "Schema_GoToSchematronSchemaPlaceholder",
     "Schema_GoToXMLSchemaPlaceholder", "|", "Schema_SchemaViewer", "|", "Schema_LearnXMLStructure"},
    {"XSLT_RunXSLTTransformation", "XSLT_SetupTransformation"},
    {"Project_New", "|", "Project_Open", "Project_OpenRecentProjectPlaceHolder", "|", "Project_SaveAs", "|",
     "Project_Close"},
    {"JSON_Validate", "JSON_ValidateAll", "|", "JSON_Format", "JSON_FormatAll"},
    {"Tools_ConvertCSVToXML", "Tools_ConvertExcelToXML"},
    {"Window_SelectPreviousTab", "Window_SelectNextTab", "|", "Window_GoBackInTime", "Window_GoForwardInTime", "|",
     "Window_WindowsAnchor"},
    {"Options_GeneralSettingsDialog",
     "Options_LanguageDialog",
     "Options_WorkspaceSettingsDialog",
     "|",
     "Options_ColorSchemesPlaceHolder",
     "Options_ColorsDialog",
     "Options_FontsDialog",
     "|",
     "Options_EditorSettingsDialog",
     "Options_IndentationDialog",
     "Options_XMLCompletionSettingsDialog",
     "Options_XMLFormattingOptionsDialog",
     "|",
     "Options_XMLValidationOptionsDialog",
     "Options_XPathEvaluationOptionsDialog",
     "Options_XSLTTransformationOptionsDialog",
     "|",
     "Options_FrameworksDialog",
     "Options_XMLCatalogsDialog",
     "|",
     "Options_ServersDialog",
     "Options_SnippetsDialog",
     "|",
     "Options_KeyboardShortcutsDialog"},
    {"Help_OpenHelp", "|", "Help_ContactUsOnline", "Help_OpenFAQOnline", "|", "Help_CheckForUpdates", "|",
     "Help_AboutDialog"},
};

// Submenus whose items are actions of the form.
const std::vector<std::pair<const char *, std::vector<const char *>>> cSubMenuItems = {
    {"Edit_FoldingPlaceholder", {"Edit_Fold", "Edit_Unfold", "Edit_FoldAll", "Edit_UnfoldAll"}},
    {"View_ZoomPlaceholder", {"View_ZoomIn", "View_ZoomOut", "View_ZoomReset"}},
};

// Same notation as cMenuItems, with "|" for a separator. The popup keeps a reference to this list,
// which works because it lives as long as the program.
const std::vector<const char *> cTabsPopupItems = {
    "File_Reload", "|",          "File_Save",     "File_SaveToServer", "File_SaveAs", "File_SaveAll",
    "|",           "File_Close", "File_CloseAll", "File_CloseOthers",  "|",           "Edit_CopyPath",
    "Edit_CopyURL"};
// Order of the editor's popup; captions come from cEditorPopupCaptions where that has a row and
// from the action otherwise.
const std::vector<const char *> cEditorPopupItems = {"Edit_Cut",
                                                     "Edit_Copy",
                                                     "Edit_Paste",
                                                     "|",
                                                     "XML_GoToBeginOfElement",
                                                     "XML_GoToEndOfElement",
                                                     "XML_SelectElement",
                                                     "|",
                                                     "Refactor_CommentSelection",
                                                     "Refactor_UncommentSelection",
                                                     "|",
                                                     "Refactor_SurroundWithElementTags",
                                                     "Refactor_RemoveElementTags",
                                                     "|",
                                                     "Refactor_RemoveAttributes",
                                                     "Refactor_RemoveAttribute",
                                                     "|",
                                                     "Refactor_JoinElements",
                                                     "Refactor_SplitElement",
                                                     "|",
                                                     "Refactor_CopyTextInSelection",
                                                     "Refactor_DeleteTextInSelection",
                                                     "Refactor_LowercaseTextInSelection",
                                                     "Refactor_UppercaseTextInSelection",
                                                     "|",
                                                     "XML_CopyXPath",
                                                     "|",
                                                     "Find_GoToDefinition",
                                                     "|",
                                                     "XML_PreviewInDefaultBrowser"};

// Added when the window is first shown.
const std::vector<std::pair<const char *, std::vector<QKeySequence>>> &SecondaryShortCuts() {
    // Built at the first call and kept. The keys here are added to an action's own: View_ZoomIn
    // has keypad plus from cActionRows and gains Ctrl+= and Ctrl+Shift+= here.
    static const std::vector<std::pair<const char *, std::vector<QKeySequence>>> rows = {
        {"File_Close", {QKeySequence(Qt::CTRL | Qt::Key_W)}},
        {"File_CloseAll", {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_W)}},
        {"Edit_Redo", {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}},
        {"Edit_Undo", {QKeySequence(Qt::ALT | Qt::Key_Backspace)}},
        {"Edit_Copy", {QKeySequence(Qt::CTRL | Qt::Key_Insert)}},
        {"Edit_Paste", {QKeySequence(Qt::SHIFT | Qt::Key_Insert)}},
        {"Find_ReplaceText", {QKeySequence(Qt::CTRL | Qt::Key_R)}},
        {"Find_ReplaceTextInAll", {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R)}},
        {"Refactor_CommentSelection", {QKeySequence(Qt::CTRL | Qt::Key_Slash)}},
        // The plus key of the main keyboard types "=" unshifted (US layout).
        {"View_ZoomIn", {QKeySequence(Qt::CTRL | Qt::Key_Equal), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Equal)}},
        {"View_ZoomOut", {QKeySequence(Qt::CTRL | Qt::Key_Minus), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Minus)}},
        {"View_ZoomReset", {QKeySequence(Qt::CTRL | Qt::Key_0)}},
        {"Window_SelectPreviousTab", {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F6)}},
        {"Window_SelectNextTab", {QKeySequence(Qt::CTRL | Qt::Key_F6)}},
    };
    return rows;
}

// Title handed to the save dialogs of both File_SaveAs and File_SaveToServer.
const ResourceString SFileSaveAs(cUnit, "Save File As");
// Start of the numbered bookmark captions; UpdateBookmarks appends a blank and the digit, giving
// "Create Bookmark 3".
const ResourceString SCreateBookmark(cUnit, "Create Bookmark");
const ResourceString SGoToBookmark(cUnit, "Go To Bookmark");
const ResourceString SClearHistory(cUnit, "Clear History");

// The names of the templates the program ships, shown in the interface's
// language; the user's own templates keep the names their files have.
const ResourceString cShippedTemplateNames[] = {{cUnit, "SVG Image"}, {cUnit, "XHTML Page"}, {cUnit, "XML Catalog"}};

// Matches the untranslated built-in text and returns the translated one, so a shipped "SVG Image"
// shows in the interface's language. A user template of the same name comes with Shipped false and
// is left alone, as is a shipped name not in the list.
QString ShownTemplateName(const QString &Name, bool Shipped) {
    if (Shipped)
        for (const ResourceString &shipped : cShippedTemplateNames)
            if (shipped.getBuiltIn() == Name)
                return shipped.get();
    return Name;
}

// Image that marks the current choice: the active theme, the number of editors, Always on Top and
// Full Screen show it in place of a Qt check mark.
constexpr int32_t cCheckImage = 14;
// Images of file types begin at this index in the image list; a type's own image number is added
// to it.
constexpr int32_t cFiletypeImages = 29;
// Upper bound on the files offered in the Window menu.
constexpr int32_t cMaxWindows = 100;

// Turns a table text into a key sequence; null gives an empty one. "Ctrl+Num++" loses "Num+" and
// becomes "Ctrl++", which Qt reads as Ctrl with the plus key, and the keypad modifier is then
// added to that combination.
QKeySequence KeySequenceOf(const char *Text) {
    if (!Text)
        return {};
    QString text = QString::fromLatin1(Text);
    // Qt's portable text has no keypad marker: "Num+" puts the keypad
    // modifier on the key that follows.
    const bool keypad = text.contains(QLatin1String("Num+"));
    text.remove(QLatin1String("Num+"));
    const QKeySequence sequence = QKeySequence::fromString(text, QKeySequence::PortableText);
    if (!keypad || sequence.isEmpty())
        return sequence;
    // Just the first combination is rebuilt, so a keypad text must be a single key and not a
    // chord.
    return QKeySequence(QKeyCombination(sequence[0].keyboardModifiers() | Qt::KeypadModifier, sequence[0].key()));
}

void ShowWarning(const QString &Text) { ShowMessageText(Text, TyMessageKind::mkWarning); }

// Tells whether Files() may be used. Code that calls Files() or Active() outside Ask has to make
// sure of this itself.
bool Assigned() { return FilesAssigned(); }
// Fetched anew at each call, so a handler works on the file that is active when it runs, not when
// it was wired.
Ref<IxFile> Active() { return Files()->getActive(); }

// Every operation reports its failure and leaves the program running.
void Run(const std::function<void()> &Operation) {
    // Handlers are called from Qt's event delivery, which does not support exceptions passing
    // through it. Anything derived from std::exception therefore ends here as a message.
    try {
        Operation();
    } catch (const std::exception &e) {
        ShowException(e);
    }
}

// The update of an action: the query's answer, disabled when the query fails.
bool Ask(const std::function<bool()> &Query) {
    try {
        // Assigned comes first, so a query may use Files() and Active() without testing for them.
        return Assigned() && Query();
    } catch (const std::exception &) {
        // An availability query that fails leaves its action disabled.
        return false;
    }
}

// The common wiring of a command: Can decides whether it is enabled, Operation does the work. Both
// are copied into the handlers, so they must not refer to locals of the caller.
void Wire(TActionW *Action, std::function<bool()> Can, std::function<void()> Operation) {
    Action->OnUpdate = [Can](TActionW *Sender) { Sender->setEnabled(Ask(Can)); };
    // Can is asked again at the moment of execution, because the enabled state may be older than
    // the last change. An Operation may therefore rely on what its own Can has just established. A
    // failing query means nothing runs, while a failing operation is shown by Run.
    Action->OnExecute = [Can, Operation](TActionW *) {
        Run([&] {
            if (Ask(Can))
                Operation();
        });
    };
}

// Wires a command to a pair of members of the active file. R lets operations of different return
// types fit, and their result is dropped. The file is looked up separately for the query and for
// the operation.
template <typename R> void OnFile(TActionW *Action, bool (IxFile::*Can)(), R (IxFile::*Operation)()) {
    Wire(
        Action, [Can] { return (Active().get()->*Can)(); }, [Operation] { (Active().get()->*Operation)(); });
}

// The same for commands that belong to the set of files as a whole, not to one file.
template <typename R> void OnFiles(TActionW *Action, bool (IxFiles::*Can)(), R (IxFiles::*Operation)()) {
    Wire(
        Action, [Can] { return (Files().get()->*Can)(); }, [Operation] { (Files().get()->*Operation)(); });
}

// Null both without files and when the active file has no editor.
TxEditor *ActiveEditor() { return Assigned() ? Active()->getEditor() : nullptr; }

// May be null, and callers test it before asking for the ID.
Ref<IyFiletype> ActiveFiletype() {
    TxEditor *editor = ActiveEditor();
    return editor ? editor->getFiletypeRecord() : nullptr;
}

// A file without a known type counts as binary here: the answer is false for it too.
bool ActiveIsNotBinary() {
    const Ref<IyFiletype> filetype = ActiveFiletype();
    return filetype && filetype->getID() != TyFiletypeID::idBinary;
}

// A URL as another program writes it may hold characters as written ("&",
// "=", ...) that our own form escapes: it is opened in our form.
QString InOurForm(const QString &URL) {
    // A URL already valid passes unchanged, so nothing is escaped twice.
    if (CyURLSyntax::IsValidURL(URL))
        return URL;
    try {
        const QString escaped = CyURLSyntax::CorrectEncodingAndScaping(URL);
        // Only escapes may differ.
        const bool same = QUrl::fromPercentEncoding(escaped.toUtf8()) == QUrl::fromPercentEncoding(URL.toUtf8());
        // Both texts are percent-decoded and compared: "a b" and "a%20b" decode alike, so the
        // escaped form is taken. If the correction altered anything beyond escapes, or the result
        // is still not valid, the text stays as it came.
        return same && CyURLSyntax::IsValidURL(escaped) ? escaped : URL;
    } catch (const std::exception &) {
        // Not a URL at all: taken as written, as a path perhaps.
        return URL;
    }
}

// Opens an entry chosen from a list menu. A refusal reported through error and an exception both
// end in one warning, so callers need no error handling around it.
void OpenURLOrWarn(const QString &URL) {
    QString error;
    bool opened = false;
    try {
        const Ref<IyURL> url = PathOrURLToIyURL(InOurForm(URL));
        opened = url && Files()->OpenURL(url, error, nullptr);
    } catch (const std::exception &e) {
        error = GetExceptionMessage(e);
    }
    if (!opened)
        ShowWarning(error);
}

// Writes one model row as an item element, naming the children by column position. A window's row
// of three columns gets URL, caption and imageIndex; a schema link of one column gets URL alone.
void AppendItem(const Ref<IyDOMElement> &Root, const QStringList &Columns) {
    static const char *const cNames[] = {"URL", "caption", "imageIndex"};
    const Ref<IyDOMDocument> document = Root->getOwnerDocument();
    const Ref<IyDOMElement> item = document->createElement(QStringLiteral("item"));
    // The bound of 3 is the size of cNames, so further columns are dropped instead of reading past
    // it.
    for (qsizetype i = 0; i < Columns.size() && i < 3; ++i) {
        const Ref<IyDOMElement> child = document->createElement(QString::fromLatin1(cNames[i]));
        child->setText(CyMSXMLHexEncoder::Encode(Columns[i]));
        item->appendChild(child);
    }
    Root->appendChild(item);
}

// The schema links of the active document, one list per Go To menu.
using TyExternalURLs = Ref<IyFastStringDictionary> (IyFiletypeExternalURLs::*)(const Ref<IyFiletype> &);

// One Go To submenu of the Schema menu. CreateHelpers makes a model and a helper from each row, so
// another kind of schema link takes one more row plus its placeholder action.
struct TyGoToRow {
    // Helper and Model become object names and lookup keys; Anchor is the name in cActionRows of
    // the action whose submenu receives the entries.
    const char *Helper, *Model, *Anchor;
    // Shown by all entries of this submenu.
    int32_t ImageIndex;
    // Member of IyFiletypeExternalURLs that returns the links of one kind for a file type.
    TyExternalURLs URLs;
};
const TyGoToRow cGoToRows[] = {
    {"GoToDTDMenuBarHelper", "GoToDTDModel", "Schema_GoToDTDPlaceholder", 29, &IyFiletypeExternalURLs::GetDTDs},
    {"GoToRelaxNGSchemaMenuBarHelper", "GoToRelaxNGSchemaModel", "Schema_GoToRelaxNGSchemaPlaceholder", 35,
     &IyFiletypeExternalURLs::GetRelaxNGSchemas},
    {"GoToSchematronSchemaMenuBarHelper", "GoToSchematronSchemaModel", "Schema_GoToSchematronSchemaPlaceholder", 36,
     &IyFiletypeExternalURLs::GetSchematronSchemas},
    {"GoToXMLSchemaMenuBarHelper", "GoToXMLSchemaModel", "Schema_GoToXMLSchemaPlaceholder", 33,
     &IyFiletypeExternalURLs::GetXMLSchemas},
};

// An entry of a menu with a caption of its own that mirrors Action (its
// shortcut, state and image) and runs it.
TActionW *MirrorEntry(QObject *Owner, TActionW *Action, const QString &Name, const QString &Caption) {
    // The entry gets no shortcut of its own; the key stays bound to Action alone and is merely
    // shown as text, so that the two do not compete for it. The handlers keep a plain pointer to
    // Action, which must outlive the entry.
    auto *entry = new TActionW(Owner);
    entry->setObjectName(Name + QStringLiteral("MenuItem"));
    SetMenuEntryAction(entry, Action);
    const auto mirror = [entry, Action, Caption] {
        const QString shortcut = ActionClientShortCutText(Action->shortcut());
        // Qt menus set what follows a tab in the shortcut column. With Ctrl+S the text is the
        // caption, a tab and "Ctrl+S"; without a shortcut it is the caption alone.
        entry->setCaptionW(shortcut.isEmpty() ? Caption : Caption + QLatin1Char('\t') + shortcut);
        entry->setEnabled(Action->isEnabled());
        entry->setVisible(Action->isVisible());
        entry->setImageIndex(Action->getImageIndex());
    };
    // Run once now for the starting state, then again at each change of Action. The entry is the
    // context of the connection, so the link ends when the entry is destroyed.
    mirror();
    QObject::connect(Action, &QAction::changed, entry, mirror);
    // The entry decides nothing itself: updating it updates Action, whose change signal then
    // carries the new state back through mirror.
    entry->OnUpdate = [Action](TActionW *) { Action->Update(); };
    entry->OnExecute = [Action](TActionW *) { Action->Execute(); };
    // The submenu is taken over at this moment only. It must already be attached to Action, which
    // CreateMenus sees to by making the submenus first.
    if (QMenu *sub = Action->menu())
        entry->setMenu(sub);
    return entry;
}

// Reads a file type's image number from a list cell. "3" gives 3 + 29 = 32; a missing column, an
// empty cell or text that is no number gives -1, meaning no image.
int32_t ImageOfColumn(const Ref<IyStringList> &List, int32_t Index, int32_t Column) {
    bool ok = false;
    const int32_t value = List->getCount1() > Column ? List->getValueByIndex(Index, Column).toInt(&ok) : 0;
    return ok ? value + cFiletypeImages : -1;
}

} // namespace

// ---------------------------------------------------------------------------

TyMainToolWindowActions::TyMainToolWindowActions(TyMainToolWindow *Window, TActionManagerW *Manager,
                                                 TActionMainMenuBarW *MenuBar, TActionToolBarW *Toolbar)
    : QObject(Window), _Window(Window), _Manager(Manager), _MenuBar(MenuBar), _Toolbar(Toolbar) {
    // The four steps build on one another: menus and toolbar find actions by name, the toolbar
    // replaces two of the update handlers set here, and the helpers use the submenus made by
    // CreateMenus.
    CreateActions();
    CreateMenus();
    CreateToolbar();
    CreateHelpers();
    // The command layer sees the keys it handles itself before any control.
    qApp->installEventFilter(this);
    // The program's idle time: every action and run-time menu is brought up
    // to date each time the event loop is about to wait, when anything they
    // read may have changed.
    AddIdleHook(this, [this] { UpdateAfterTyping(); });
    // Single shot, because UpdateAfterTyping starts it again itself whenever the typing pause is
    // not over.
    _AfterTyping.setSingleShot(true);
    connect(&_AfterTyping, &QTimer::timeout, this, [this] { UpdateAfterTyping(); });
    // Several answers depend on the focused control, among them Select All and the two tab
    // commands.
    connect(qApp, &QApplication::focusChanged, this, [this] { Invalidate(); });
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        connect(clipboard, &QClipboard::dataChanged, this, [this] { Invalidate(); });
    // Work that ends in the background (a validation, a process, a reload)
    // tells no one here: once a second the updates run anyway.
    auto *refresh = new QTimer(this);
    // The interval bounds how long a finished background job can leave an action showing an
    // outdated state.
    refresh->setInterval(1000);
    connect(refresh, &QTimer::timeout, this, [this] { Invalidate(); });
    refresh->start();
}

// The filter and the idle hook are taken off first, so that neither calls into an object already
// being destroyed.
TyMainToolWindowActions::~TyMainToolWindowActions() {
    qApp->removeEventFilter(this);
    RemoveIdleHooks(this);
}

// Makes the actions in table order and then wires their handlers. It runs before the other
// creation steps, which look the actions up by name. Commands whose entries carry data or whose
// menus need filling set OnUpdate and OnExecute directly; the others go through Wire, OnFile or
// OnFiles.
void TyMainToolWindowActions::CreateActions() {
    for (const TyActionRow &row : cActionRows) {
        // Owned by the manager, which is also where UpdateAll and the shortcut search find it.
        auto *action = new TActionW(_Manager);
        const QString name = QString::fromLatin1(row.Name);
        action->setObjectName(name);
        action->setCaptionW(row.Caption.get());
        action->setImageIndex(row.ImageIndex);
        if (row.Shortcut)
            action->setShortcut(KeySequenceOf(row.Shortcut));
        // The menus show the shortcut text themselves.
        action->setShortcutVisibleInContextMenu(true);
        // Qt delivers a Shortcut event to the QAction itself; eventFilter takes the ambiguous ones
        // there.
        action->installEventFilter(this);
        // Kept in table order for the last step of CreateHelpers, which gives the actions still
        // without a handler an empty one.
        _Actions.push_back(action);
        _ByName.insert(name, action);
        // Keys reach the actions while any widget of the main window has the
        // focus, the menus being closed.
        _Window->addAction(action);
    }
    // Tool-tips are set on the actions and not on buttons, so a row in cToolbarItems must name an
    // existing action.
    for (const TyTextRow &row : cToolbarItems)
        Action(QString::fromLatin1(row.Name))->setHintW(row.Text.get());

    const auto A = [this](const char *Name) { return Action(QString::fromLatin1(Name)); };
    // Means whenever files are assigned: Wire puts the query through Ask, which tests that first.
    const auto always = [] { return true; };

    // File.
    Wire(A("File_New"), always, [] {
        QString error;
        // No template for a new file means the command does nothing. The main window may also be
        // absent, in which case the servers model is passed as null.
        if (const Ref<IyTemplateFile> file = Files()->getNewFileTemplate())
            Files()->LoadTemplate(file->getURL(), yMainToolWindow ? yMainToolWindow->getServersModel() : nullptr,
                                  error);
    });
    // The update also fills the submenus of templates. UpdateNewFileEntries makes them once, so
    // later updates cost little.
    A("File_NewFile")->OnUpdate = [this](TActionW *Sender) {
        Sender->setEnabled(true);
        UpdateNewFileEntries();
    };
    // An action lists the widgets that show it. Among these, the toolbar button under the mouse is
    // the one just clicked; a key press or a menu choice finds none unless the pointer rests on
    // that button.
    A("File_NewFile")->OnExecute = [](TActionW *Sender) {
        // Only its toolbar button drops its menu; elsewhere nothing happens.
        for (QObject *holder : Sender->associatedObjects())
            if (auto *button = qobject_cast<TyToolbarDropDownButton *>(holder); button && button->underMouse())
                button->DropDownClick();
    };
    // Enabled state and submenu content are handled together, as for File_NewFile, but here the
    // files may refuse templates and grey the item.
    A("File_NewFromTemplates")->OnUpdate = [this](TActionW *Sender) {
        Sender->setEnabled(Ask([] { return Files()->CanLoadTemplate(); }));
        UpdateNewFileEntries();
    };
    // The item just opens its submenu. It has an empty handler so that choosing the item itself
    // has no effect.
    A("File_NewFromTemplates")->OnExecute = [](TActionW *) {};
    Wire(
        A("File_Open"), [] { return Files()->CanLoadFromAnyPath(); }, [] { Files()->LoadFromAnyPath(); });
    Wire(
        A("File_OpenFromServer"), [] { return Files()->CanLoadFromServer(); },
        [] { Files()->LoadFromServer(yMainToolWindow ? yMainToolWindow->getServersModel() : nullptr); });
    OnFiles(A("File_OpenURL"), &IxFiles::CanLoadFromAnyURL, &IxFiles::LoadFromAnyURL);
    OnFile(A("File_Reload"), &IxFile::CanReloadFromURL, &IxFile::ReloadFromURL);
    Wire(
        A("File_Save"), [] { return Active()->CanSave(); }, [] { Active()->Save(false); });
    Wire(
        A("File_SaveToServer"), [] { return Active()->CanSaveToAnyURL(); },
        [] {
            Active()->SaveToAnyURL(SFileSaveAs.get(), yMainToolWindow ? yMainToolWindow->getServersModel() : nullptr);
        });
    Wire(
        A("File_SaveAs"), [] { return Active()->CanSaveToAnyPath(); },
        [] { Active()->SaveToAnyPath(SFileSaveAs.get()); });
    OnFiles(A("File_SaveAll"), &IxFiles::CanSaveAll, &IxFiles::SaveAll);
    OnFile(A("File_Close"), &IxFile::CanClose, &IxFile::Close);
    Wire(
        A("File_CloseAll"), [] { return Files()->CanCloseAll(); }, [] { Files()->CloseAll(true, false); });
    // File_CloseAll and File_CloseOthers make the same call and differ in its first argument: true
    // takes the active file as well, false spares it.
    Wire(
        A("File_CloseOthers"), [] { return Files()->CanCloseAllButActive(); }, [] { Files()->CloseAll(false, false); });
    OnFile(A("File_Print"), &IxFile::CanPrint, &IxFile::Print);
    // Leaves by closing the window, so the window's own close handling runs first. The shortcut
    // list set next replaces the old one, which is why the existing Alt+F4 is put into it again
    // beside the Quit key.
    Wire(A("File_Exit"), always, [this] { _Window->close(); });
    // The desktop's Quit key (Ctrl+Q) ends the program too, as it always did.
    A("File_Exit")->setShortcuts({A("File_Exit")->shortcut(), QKeySequence(QKeySequence::Quit)});

    // Edit.
    OnFiles(A("Edit_Undo"), &IxFiles::CanUndo, &IxFiles::Undo);
    OnFiles(A("Edit_Redo"), &IxFiles::CanRedo, &IxFiles::Redo);
    OnFiles(A("Edit_Cut"), &IxFiles::CanCutToClipboard, &IxFiles::CutToClipboard);
    OnFiles(A("Edit_Copy"), &IxFiles::CanCopyToClipboard, &IxFiles::CopyToClipboard);
    OnFiles(A("Edit_Paste"), &IxFiles::CanPasteFromClipboard, &IxFiles::PasteFromClipboard);
    // Acts on the control that has the focus, which need not be an editor.
    Wire(
        A("Edit_SelectAll"), [] { return CanSelectAllInFocusedControl(); }, [] { SelectAllInFocusedControl(); });
    // Greys the whole submenu unless the active file is XML; the entries inside still ask for
    // themselves as the submenu opens.
    A("Edit_FoldingPlaceholder")->OnUpdate = [](TActionW *Sender) {
        Sender->setEnabled(Ask([] {
            const Ref<IyFiletype> filetype = ActiveFiletype();
            return filetype && filetype->getID() == TyFiletypeID::idXML;
        }));
    };
    // The four folding commands are the combinations of two operations and two scopes, so one loop
    // wires them with the values of their row.
    const struct {
        const char *Name;
        TyFoldingOperation Operation;
        TyFoldingSelection Selection;
    } folding[] = {{"Edit_Fold", TyFoldingOperation::foFoldDeep, TyFoldingSelection::fsCurrent},
                   {"Edit_Unfold", TyFoldingOperation::foUnfoldDeep, TyFoldingSelection::fsCurrent},
                   {"Edit_FoldAll", TyFoldingOperation::foFoldDeep, TyFoldingSelection::fsAll},
                   {"Edit_UnfoldAll", TyFoldingOperation::foUnfoldDeep, TyFoldingSelection::fsAll}};
    for (const auto &row : folding) {
        // Copies for the handlers, which run long after this table is gone.
        const TyFoldingOperation operation = row.Operation;
        const TyFoldingSelection selection = row.Selection;
        Wire(
            A(row.Name), [=] { return Active()->CanExecuteFoldingService(operation, selection); },
            [=] { Active()->ExecuteFoldingService(operation, selection); });
    }
    OnFile(A("Edit_CopyPath"), &IxFile::CanCopyPathToClipboard, &IxFile::CopyPathToClipboard);
    OnFile(A("Edit_CopyURL"), &IxFile::CanCopyURLToClipboard, &IxFile::CopyURLToClipboard);

    // Find.
    OnFile(A("Find_FindText"), &IxFile::CanFindAnyText, &IxFile::FindAnyText);
    OnFile(A("Find_ReplaceText"), &IxFile::CanSearchAndReplaceAnyText, &IxFile::SearchAndReplaceAnyText);
    OnFiles(A("Find_ReplaceTextInAll"), &IxFiles::CanReplaceTextInOpenDocuments, &IxFiles::ReplaceTextInOpenDocuments);
    OnFile(A("Find_FindPrevious"), &IxFile::CanFindPreviousText, &IxFile::FindPreviousText);
    OnFile(A("Find_FindNext"), &IxFile::CanFindNextText, &IxFile::FindNextText);
    OnFile(A("Find_GoToDefinition"), &IxFile::CanFollowHyperlink, &IxFile::FollowHyperlink);
    OnFile(A("Find_GoToLine"), &IxFile::CanGoToAnyLine, &IxFile::GoToAnyLine);
    // Enables the submenu alone; its numbered entries come from UpdateBookmarks.
    A("Find_BookmarksPlaceholder")->OnUpdate = [](TActionW *Sender) { Sender->setEnabled(Ask(ActiveIsNotBinary)); };
    OnFile(A("Find_ClearAllBookmarks"), &IxFile::CanClearAllBookmarks, &IxFile::ClearAllBookmarks);
    // The numbered entries share these handlers and differ only in the number kept in data(),
    // which is why Sender is read and Wire, whose callbacks get no sender, is not used.
    const auto bookmarkHandlers = [](TActionW *Action, bool Create) {
        Action->OnUpdate = [Create](TActionW *Sender) {
            const int32_t number = Sender->data().toInt();
            Sender->setEnabled(
                Ask([&] { return Create ? Active()->CanCreateBookmark(number) : Active()->CanGoToBookmark(number); }));
        };
        Action->OnExecute = [Create](TActionW *Sender) {
            const int32_t number = Sender->data().toInt();
            Run([&] {
                // Availability is asked again with the entry's own number, and the file is held in
                // one reference so that question and action concern the same file.
                const Ref<IxFile> file = Active();
                if (Create && file->CanCreateBookmark(number))
                    file->CreateBookmark(number);
                else if (!Create && file->CanGoToBookmark(number))
                    file->GoToBookmark(number);
            });
        };
    };
    bookmarkHandlers(A("Find_CreateBookmark"), true);
    bookmarkHandlers(A("Find_GoToBookmark"), false);

    // View. The tool windows come with their own windows; until then the
    // actions have nothing to show and are greyed, as the other commands
    // not yet there are, rather than doing nothing when chosen. Errors and
    // Output come back after their close button took them away.
    Wire(A("View_ShowFilesView"), always, [] { ShowFilesToolWindow(); });
    Wire(A("View_ShowArchiveView"), always, [] { ShowArchiveToolWindow(); });
    Wire(A("View_ShowSnippetsView"), always, [] { ShowSnippetsToolWindow(); });
    for (auto [name, guid] : {std::pair{"View_ShowOutlineView", &TyOutlineToolWindow::WindowGUID},
                              std::pair{"View_ShowAttributesView", &TyAttributesToolWindow::WindowGUID},
                              std::pair{"View_ShowEntitiesView", &TyEntitiesToolWindow::WindowGUID},
                              std::pair{"View_ShowModelView", &TyModelToolWindow::WindowGUID},
                              std::pair{"View_ShowXPathView", &TyXPathToolWindow::WindowGUID}}) {
        // A plain copy for the lambda. It is a function, and the GUID is asked for only when the
        // command runs.
        const auto windowGUID = guid;
        Wire(A(name), always, [windowGUID] {
            // Made first, so that showing it docks it where the layout keeps
            // it instead of showing it on its own first.
            const Ref<IyWindowManagerWindowID> id = New<CyWindowManagerWindowID>(New<CyGUID>(windowGUID()));
            WindowManager()->getWindows()->CreateWindow(id);
            WindowManager()->getWindows()->Show(id, true);
        });
    }
    // Without an Errors window, the pointer is null and the command has no effect; Output works
    // the same way.
    Wire(A("View_ShowErrorsView"), always, [] {
        if (IyToolsErrorsWindow *window = ToolsErrorsWindow())
            window->Show();
    });
    Wire(A("View_ShowOutputView"), always, [] {
        if (IyToolsOutputWindow *window = ToolsOutputWindow())
            window->Show();
    });
    Wire(
        A("View_AlwaysOnTop"), [] { return Files()->CanToggleAlwaysOnTop(); }, [] { Files()->ToggleAlwaysOnTop(); });
    Wire(
        A("View_FullScreen"), [] { return Files()->CanToggleFullScreen(); }, [] { Files()->ToggleFullScreen(); });
    // Runs after both commands are wired, since it wraps the update handler that Wire installed:
    // the old one sets the enabled state, then the image shows the mode.
    for (auto [name, query] : {std::pair{"View_AlwaysOnTop", &IxFiles::IsAlwaysOnTop},
                               std::pair{"View_FullScreen", &IxFiles::IsFullScreen}}) {
        TActionW *action = A(name);
        const auto enable = action->OnUpdate;
        const auto is = query;
        action->OnUpdate = [enable, is](TActionW *Sender) {
            enable(Sender);
            // A query that fails counts as off, so no check mark is shown.
            Sender->setImageIndex(Ask([is] { return (Files().get()->*is)(); }) ? cCheckImage : -1);
        };
    }
    A("View_ZoomPlaceholder")->OnUpdate = [](TActionW *Sender) { Sender->setEnabled(Ask(ActiveIsNotBinary)); };
    OnFile(A("View_ZoomIn"), &IxFile::CanZoomIn, &IxFile::ZoomIn);
    OnFile(A("View_ZoomOut"), &IxFile::CanZoomOut, &IxFile::ZoomOut);
    OnFile(A("View_ZoomReset"), &IxFile::CanResetZoom, &IxFile::ResetZoom);
    // Wires View_1Editor to View_3Editors, where the number is both the count asked for and the
    // count that gets the mark. With two groups visible only View_2Editors shows it.
    for (int32_t groups = 1; groups <= 3; ++groups) {
        TActionW *action = A(groups == 1 ? "View_1Editor" : groups == 2 ? "View_2Editors" : "View_3Editors");
        action->OnUpdate = [groups](TActionW *Sender) {
            Sender->setEnabled(true);
            // Stays 0 if the groups cannot be read, which equals none of 1 to 3 and so leaves the
            // three unmarked.
            int32_t visible = 0;
            try {
                visible = EditorGroups()->getVisibleFileGroupCount();
            } catch (const std::exception &) {
                // Without editor groups no count is checked.
            }
            Sender->setImageIndex(visible == groups ? cCheckImage : -1);
        };
        action->OnExecute = [groups](TActionW *) {
            Run([groups] { EditorGroups()->ChangeVisibleFileGroups(groups); });
        };
    }

    // XML.
    OnFiles(A("XML_CheckWellFormedness"), &IxFiles::CanCheckWellformedness, &IxFiles::CheckWellformedness);
    // CreateToolbar later replaces the OnUpdate set here, as it does for
    // XSLT_RunXSLTTransformation. OnExecute stays, so running still asks CanValidate first.
    OnFiles(A("XML_Validate"), &IxFiles::CanValidate, &IxFiles::Validate);
    OnFiles(A("XML_ValidateAll"), &IxFiles::CanValidateAll, &IxFiles::ValidateAll);
    OnFile(A("XML_Format"), &IxFile::CanFormatDocument, &IxFile::FormatDocument);
    OnFiles(A("XML_FormatAll"), &IxFiles::CanFormatAll, &IxFiles::FormatAll);
    OnFile(A("XML_IndentSelectedLines"), &IxFile::CanSmartIndentSelectedLines, &IxFile::SmartIndentSelectedLines);
    OnFile(A("XML_GoToBeginOfElement"), &IxFile::CanGoToBeginOfCurrentElement, &IxFile::GoToBeginOfCurrentElement);
    OnFile(A("XML_GoToEndOfElement"), &IxFile::CanGoToEndOfCurrentElement, &IxFile::GoToEndOfCurrentElement);
    OnFile(A("XML_SelectElement"), &IxFile::CanSelectCurrentElement, &IxFile::SelectCurrentElement);
    OnFile(A("XML_CopyXPath"), &IxFile::CanCopyXPath, &IxFile::CopyXPath);
    OnFile(A("XML_PreviewInDefaultBrowser"), &IxFile::CanPreviewInDefaultBrowser, &IxFile::PreviewInDefaultBrowser);

    // Refactor.
    OnFile(A("Refactor_RenameAllElements"), &IxFile::CanRenameElements, &IxFile::RenameElements);
    OnFile(A("Refactor_RenameNamespacePrefix"), &IxFile::CanRenameNamespacePrefix, &IxFile::RenameNamespacePrefix);
    OnFile(A("Refactor_CommentSelection"), &IxFile::CanCommentSelection, &IxFile::CommentSelection);
    OnFile(A("Refactor_UncommentSelection"), &IxFile::CanUncommentSelection, &IxFile::UncommentSelection);
    OnFile(A("Refactor_SurroundWithElementTags"), &IxFile::CanSurroundWithElementTags,
           &IxFile::SurroundWithElementTags);
    OnFile(A("Refactor_RemoveElementTags"), &IxFile::CanRemoveElementTags, &IxFile::RemoveElementTags);
    OnFile(A("Refactor_RemoveAttributes"), &IxFile::CanDeleteAttributes, &IxFile::DeleteAttributes);
    OnFile(A("Refactor_RemoveAttribute"), &IxFile::CanDeleteAttribute, &IxFile::DeleteAttribute);
    OnFile(A("Refactor_JoinElements"), &IxFile::CanJoinElements, &IxFile::JoinElements);
    OnFile(A("Refactor_SplitElement"), &IxFile::CanSplitElement, &IxFile::SplitElement);
    OnFile(A("Refactor_CopyTextInSelection"), &IxFile::CanCopyTextInSelection, &IxFile::CopyTextInSelection);
    OnFile(A("Refactor_DeleteTextInSelection"), &IxFile::CanDeleteTextInSelection, &IxFile::DeleteTextInSelection);
    OnFile(A("Refactor_LowercaseTextInSelection"), &IxFile::CanLowercaseTextInSelection,
           &IxFile::LowercaseTextInSelection);
    OnFile(A("Refactor_UppercaseTextInSelection"), &IxFile::CanUppercaseTextInSelection,
           &IxFile::UppercaseTextInSelection);

    // Schema.
    OnFile(A("Schema_AssociateDTDOrSchema"), &IxFile::CanAssociateDTDOrSchema, &IxFile::AssociateDTDOrSchema);
    OnFile(A("Schema_GenerateSampleXMLFromDTD"), &IxFile::CanGenerateSampleXMLFromDTD,
           &IxFile::GenerateSampleXMLFromDTD);
    OnFile(A("Schema_GenerateSampleXMLFromRelaxNGSchema"), &IxFile::CanGenerateSampleXMLFromRelaxNGSchema,
           &IxFile::GenerateSampleXMLFromRelaxNGSchema);
    OnFile(A("Schema_GenerateSampleXMLFromXMLSchema"), &IxFile::CanGenerateSampleXMLFromXMLSchema,
           &IxFile::GenerateSampleXMLFromXMLSchema);
    OnFile(A("Schema_GenerateDTDFromSampleXML"), &IxFile::CanGenerateDTD, &IxFile::GenerateDTD);
    OnFile(A("Schema_GenerateRelaxNGSchemaFromSampleXML"), &IxFile::CanGenerateRelaxNGSchema,
           &IxFile::GenerateRelaxNGSchema);
    OnFile(A("Schema_GenerateXMLSchemaFromSampleXML"), &IxFile::CanGenerateXMLSchema, &IxFile::GenerateXMLSchema);
    OnFiles(A("Schema_SchemaViewer"), &IxFiles::CanOpenSchemaViewerDialog, &IxFiles::OpenSchemaViewerDialog);
    OnFile(A("Schema_LearnXMLStructure"), &IxFile::CanLearnXMLStructure, &IxFile::LearnXMLStructure);

    // XSLT.
    OnFiles(A("XSLT_RunXSLTTransformation"), &IxFiles::CanXSLTransform, &IxFiles::XSLTransform);
    OnFiles(A("XSLT_SetupTransformation"), &IxFiles::CanSetupXSLTransformation, &IxFiles::SetupXSLTransformation);

    // Project.
    OnFiles(A("Project_New"), &IxFiles::CanNewProject, &IxFiles::NewProject);
    OnFiles(A("Project_Open"), &IxFiles::CanOpenAnyProject, &IxFiles::OpenAnyProject);
    // Wired by hand, because the update rebuilds the submenu and sets the enabled state from the
    // number of projects. An exception must not get out of an idle pass, so it greys the item.
    A("Project_OpenRecentProjectPlaceHolder")->OnUpdate = [this](TActionW *Sender) {
        try {
            UpdateRecentProjects(Sender);
        } catch (const std::exception &) {
            // A project list that cannot be read offers nothing.
            Sender->setEnabled(false);
        }
    };
    A("Project_OpenRecentProjectPlaceHolder")->OnExecute = [](TActionW *) {};
    Wire(
        A("Project_SaveAs"), [] { return Files()->CanSaveProjectAs(); }, [] { Files()->SaveProjectAs(); });
    OnFiles(A("Project_Close"), &IxFiles::CanCloseProject, &IxFiles::CloseProject);

    // JSON.
    OnFiles(A("JSON_Validate"), &IxFiles::CanValidate, &IxFiles::Validate);
    // The JSON commands call the same members as the XML ones and have the same keys: F8,
    // Shift+F8, Ctrl+M and Ctrl+Shift+M. When such a key is ambiguous, ExecuteSharedShortcut runs
    // the first enabled action that holds it.
    OnFiles(A("JSON_ValidateAll"), &IxFiles::CanValidateAll, &IxFiles::ValidateAll);
    OnFile(A("JSON_Format"), &IxFile::CanFormatDocument, &IxFile::FormatDocument);
    OnFiles(A("JSON_FormatAll"), &IxFiles::CanFormatAll, &IxFiles::FormatAll);

    // Tools.
    const auto servers = [] { return yMainToolWindow ? yMainToolWindow->getServersModel() : nullptr; };
    Wire(
        A("Tools_ConvertCSVToXML"), [] { return Files()->CanConvertCSVToXML(); },
        [servers] { Files()->ConvertCSVToXML(servers()); });
    Wire(
        A("Tools_ConvertExcelToXML"), [] { return Files()->CanConvertExcelToXML(); },
        [servers] { Files()->ConvertExcelToXML(servers()); });

    // Preferences.
    OnFiles(A("Options_GeneralSettingsDialog"), &IxFiles::CanOpenGeneralOptionsDialog,
            &IxFiles::OpenGeneralOptionsDialog);
    OnFiles(A("Options_LanguageDialog"), &IxFiles::CanCustomizeLanguage, &IxFiles::CustomizeLanguage);
    OnFiles(A("Options_WorkspaceSettingsDialog"), &IxFiles::CanOpenWorkspaceOptionsDialog,
            &IxFiles::OpenWorkspaceOptionsDialog);
    OnFiles(A("Options_ColorsDialog"), &IxFiles::CanCustomizeColors, &IxFiles::CustomizeColors);
    OnFiles(A("Options_FontsDialog"), &IxFiles::CanCustomizeFonts, &IxFiles::CustomizeFonts);
    OnFiles(A("Options_EditorSettingsDialog"), &IxFiles::CanOpenEditorOptionsDialog, &IxFiles::OpenEditorOptionsDialog);
    OnFiles(A("Options_IndentationDialog"), &IxFiles::CanCustomizeIndentation, &IxFiles::CustomizeIndentation);
    OnFiles(A("Options_XMLCompletionSettingsDialog"), &IxFiles::CanOpenXMLCompletionOptionsDialog,
            &IxFiles::OpenXMLCompletionOptionsDialog);
    OnFiles(A("Options_XMLFormattingOptionsDialog"), &IxFiles::CanOpenXMLFormattingOptionsDialog,
            &IxFiles::OpenXMLFormattingOptionsDialog);
    OnFiles(A("Options_XMLValidationOptionsDialog"), &IxFiles::CanOpenXMLValidationOptionsDialog,
            &IxFiles::OpenXMLValidationOptionsDialog);
    OnFiles(A("Options_XPathEvaluationOptionsDialog"), &IxFiles::CanOpenXPathEvaluationOptionsDialog,
            &IxFiles::OpenXPathEvaluationOptionsDialog);
    OnFiles(A("Options_XSLTTransformationOptionsDialog"), &IxFiles::CanOpenXSLTTransformationOptionsDialog,
            &IxFiles::OpenXSLTTransformationOptionsDialog);
    Wire(
        A("Options_FrameworksDialog"), [] { return Files()->CanCustomizeFrameworks(); },
        [servers] {
            Files()->CustomizeFrameworks(yMainToolWindow ? yMainToolWindow->getFrameworksModel() : nullptr, servers());
        });
    Wire(
        A("Options_XMLCatalogsDialog"), [] { return Files()->CanCustomizeXMLCatalogs(); },
        [servers] {
            Files()->CustomizeXMLCatalogs(servers(),
                                          yMainToolWindow ? yMainToolWindow->getXMLCatalogsModel() : nullptr);
        });
    Wire(
        A("Options_ServersDialog"), [] { return Files()->CanCustomizeServers(); },
        [servers] { Files()->CustomizeServers(servers()); });
    Wire(
        A("Options_SnippetsDialog"), [] { return Files()->CanCustomizeSnippets(); },
        [] { Files()->CustomizeSnippets(yMainToolWindow ? yMainToolWindow->getSnippetsModel() : nullptr); });
    OnFiles(A("Options_KeyboardShortcutsDialog"), &IxFiles::CanCustomizeShortcuts, &IxFiles::CustomizeShortcuts);
    // Two options of the editor's text settings, shown as checkable buttons. The stored option set
    // is the one source of the checked state.
    for (auto [name, option] : {std::pair{"Options_ToggleWhitespace", TxTextOption::toWhitespaceVisible},
                                std::pair{"Options_ToggleTextWrap", TxTextOption::toTextWrap}}) {
        TActionW *action = A(name);
        const TxTextOption member = option;
        action->setCheckable(true);
        action->OnUpdate = [member](TActionW *Sender) {
            // With no files or a failing query the button shows unchecked; its enabled state is
            // not touched here.
            Sender->setChecked(Ask([member] { return Files()->getTextOptions().contains(member); }));
        };
        action->OnExecute = [member](TActionW *Sender) {
            Run([member] {
                // Reads the whole set, flips one member and writes the set back, so the other
                // options keep their values.
                TxTextOptions options = Files()->getTextOptions();
                if (options.contains(member))
                    options -= member;
                else
                    options += member;
                Files()->setTextOptions(options);
            });
            // Qt toggles a checkable action itself; the options decide.
            Sender->setChecked(Ask([member] { return Files()->getTextOptions().contains(member); }));
        };
    }

    // Window.
    const auto activePages = []() -> TPageControlW * {
        // Null without editor groups or without an active editor window, and callers test for it.
        const Ref<IyEditorGroups> groups = EditorGroups();
        TyEditorToolWindow *window = groups ? groups->getActiveEditorToolWindow() : nullptr;
        return window ? window->PageControlW : nullptr;
    };
    // Makes the update handler for one direction. The tab commands are enabled only while the
    // focus is inside the page control and there is a visible page to go to that way.
    const auto tabUpdate = [activePages](bool Next) {
        return [activePages, Next](TActionW *Sender) {
            Sender->setEnabled(Ask([&] {
                TPageControlW *pages = activePages();
                return pages && pages->getIsFocusedControlOrAncestorOfFocusedControl() &&
                       (Next ? pages->CanSelectNextVisiblePage(true) : pages->CanSelectPrevVisiblePage(true));
            }));
        };
    };
    A("Window_SelectPreviousTab")->OnUpdate = tabUpdate(false);
    A("Window_SelectNextTab")->OnUpdate = tabUpdate(true);
    // Execution checks for a page control again but not for the focus, which the update has
    // judged.
    for (bool next : {false, true})
        A(next ? "Window_SelectNextTab" : "Window_SelectPreviousTab")->OnExecute = [activePages, next](TActionW *) {
            Run([&] {
                if (TPageControlW *pages = activePages())
                    next ? pages->SelectNextVisiblePage(true) : pages->SelectPrevVisiblePage(true);
            });
        };
    // Unlike activePages this asks the groups for the page control directly, and the two history
    // commands do not look at the focus.
    const auto activePageControl = [] {
        const Ref<IyEditorGroups> groups = EditorGroups();
        return groups ? groups->getActivePageControl() : nullptr;
    };
    Wire(
        A("Window_GoBackInTime"),
        [activePageControl] {
            // The operation that follows uses activePageControl() without a null check; it can,
            // since Wire runs this query immediately before it.
            TPageControlW *pages = activePageControl();
            return pages && pages->CanSelectPrevPageInHistory();
        },
        [activePageControl] { activePageControl()->SelectPrevPageInHistory(); });
    Wire(
        A("Window_GoForwardInTime"),
        [activePageControl] {
            TPageControlW *pages = activePageControl();
            return pages && pages->CanSelectNextPageInHistory();
        },
        [activePageControl] { activePageControl()->SelectNextPageInHistory(); });

    // Help.
    Wire(
        A("Help_OpenHelp"), [] { return Files()->CanShowHelpContents(); },
        [] {
            Ref<IyURL> url;
            // True means the question of help is settled by the hint: its page opens if there is a
            // URL, and the general contents stay closed even if there is none.
            if (GetHintHelpURL(url)) {
                if (url)
                    ShowInDefaultWebBrowser(url->getToStr());
                return;
            }
            Files()->ShowHelpContents();
        });
    OnFiles(A("Help_ContactUsOnline"), &IxFiles::CanShowOnlineContactUs, &IxFiles::ShowOnlineContactUs);
    OnFiles(A("Help_OpenFAQOnline"), &IxFiles::CanShowOnlineFAQ, &IxFiles::ShowOnlineFAQ);
    // Always enabled, but it does nothing when the window has no updater.
    Wire(A("Help_CheckForUpdates"), always, [this] {
        if (const Ref<IxAutoUpdate> update = _Window->getAutoUpdate())
            update->Check(true);
    });
    OnFiles(A("Help_AboutDialog"), &IxFiles::CanShowAbout, &IxFiles::ShowAbout);
}

// Returns the submenu of a placeholder action, making it at the first request, so callers need not
// know who asks first. Name must be that of an existing action, which then carries the menu
// wherever it is shown.
QMenu *TyMainToolWindowActions::SubMenu(const QString &Name) {
    if (QMenu *menu = _SubMenus.value(Name))
        return menu;
    // Owned by the window: a menu owned by the menu bar would be placed as
    // one of the bar's own menus.
    auto *menu = new TyPopupMenu(_Window);
    TActionW *action = Action(Name);
    menu->setTitle(action->getCaptionW());
    action->setMenu(menu);
    // A submenu's entries are brought up to date as it opens.
    connect(menu, &QMenu::aboutToShow, this, [menu] {
        for (QAction *item : menu->actions())
            if (auto *entry = qobject_cast<TActionW *>(item))
                entry->Update();
    });
    _SubMenus.insert(Name, menu);
    return menu;
}

// Builds the bar from cMenus and cMenuItems. Commands with a caption of their own in cMenuCaptions
// appear as mirror entries, the rest as the actions themselves.
void TyMainToolWindowActions::CreateMenus() {
    QHash<QString, QString> menuCaptions;
    for (const TyTextRow &row : cMenuCaptions)
        menuCaptions.insert(QString::fromLatin1(row.Name), row.Text.get());
    // The submenus come before the bar's items because MirrorEntry takes over Action->menu() once,
    // at creation. Options_ColorSchemesPlaceHolder is such a case: it has its own caption and a
    // submenu, and made later its bar entry would have none.
    for (const char *name :
         {"File_NewFile", "File_NewFromTemplates", "File_OpenRecentPlaceholder", "Edit_FoldingPlaceholder",
          "Edit_SnippetsPlaceholder", "Find_BookmarksPlaceholder", "View_ZoomPlaceholder", "Schema_GoToDTDPlaceholder",
          "Schema_GoToRelaxNGSchemaPlaceholder", "Schema_GoToSchematronSchemaPlaceholder",
          "Schema_GoToXMLSchemaPlaceholder", "Project_OpenRecentProjectPlaceHolder", "Options_ColorSchemesPlaceHolder"})
        SubMenu(QString::fromLatin1(name));
    for (const auto &[parent, children] : cSubMenuItems)
        for (const char *child : children)
            SubMenu(QString::fromLatin1(parent))->addAction(Action(QString::fromLatin1(child)));

    for (size_t m = 0; m < cMenuItems.size(); ++m) {
        // The translated caption is shown, while the untranslated one is the key, so
        // _TopMenus.value("&File") works in any interface language.
        TyPopupMenu *menu = _MenuBar->AddMenu(cMenus[m].get());
        _TopMenus.insert(cMenus[m].getBuiltIn(), menu);
        for (const char *item : cMenuItems[m]) {
            if (QLatin1String(item) == QLatin1String("|")) {
                menu->addSeparator();
                continue;
            }
            const QString name = QString::fromLatin1(item);
            TActionW *action = Action(name);
            // Code that looks for an action in a menu by comparing pointers, as
            // UpdateNewFileEntries does, needs that action to stay out of cMenuCaptions, since a
            // mirror entry is a different object.
            if (!menuCaptions.contains(name)) {
                menu->addAction(action);
                continue;
            }
            // The menu bar's item carries its own caption.
            menu->addAction(MirrorEntry(_Manager, action, name, menuCaptions.value(name)));
        }
        // Each entry of a menu is brought up to date as the menu opens.
        connect(menu, &QMenu::aboutToShow, this, [menu] {
            // Only the menu's direct entries are updated; separators fail the cast, and submenus
            // update theirs when they open.
            for (QAction *item : menu->actions())
                if (auto *entry = qobject_cast<TActionW *>(item))
                    entry->Update();
        });
    }
}

// Must follow CreateActions, whose update handlers for Validate and Run XSLT Transformation it
// replaces.
void TyMainToolWindowActions::CreateToolbar() {
    // Only Validate and Run XSLT Transformation show their captions: the
    // names of the processors they will use, on items of their own, since
    // their menu entries keep the actions' captions.
    TActionW *validate = Action(QStringLiteral("XML_Validate"));
    TActionW *runXSLT = Action(QStringLiteral("XSLT_RunXSLTTransformation"));
    _ProcessorChoices = new TyProcessorChoices(_Manager, _Window, validate, runXSLT, this);
    _ProcessorChoices->setToolbar(_Toolbar);
    TyProcessorChoices *choices = _ProcessorChoices;
    // The processor choices now answer for the state of both actions, as their captions on the
    // toolbar name the processor to be used.
    validate->OnUpdate = [choices](TActionW *Sender) { choices->XML_ValidateUpdate(Sender); };
    runXSLT->OnUpdate = [choices](TActionW *Sender) { choices->XSLT_RunXSLTTransformationUpdate(Sender); };
    std::vector<QAction *> clients;
    // Toolbar order is table order, with two actions replaced by the items of the processor
    // choices. File_NewFile has to stay first, because UpdateNewFileEntries asserts it.
    for (const TyTextRow &row : cToolbarItems) {
        TActionW *action = Action(QString::fromLatin1(row.Name));
        clients.push_back(action == validate  ? choices->getValidateItem()
                          : action == runXSLT ? choices->getRunXSLTItem()
                                              : action);
    }
    _Toolbar->setActionClients(clients);
}

// Makes a model that callers feed by setting OnGetRowsEvent. Column 0 of a row lands in the URL
// element whatever it holds; for the themes it is a name.
TyModelA *TyMainToolWindowActions::NewModelA(const QString &Name) {
    auto *model = new TyModelA(this);
    model->setObjectName(Name);
    // The rows come from OnGetRowsEvent: the document is made only when
    // they change.
    model->OnCreateXMLDataEvent = [](TyModelA *Sender, const Ref<IyDOMElement> &XMLData) {
        for (const QStringList &row : Sender->getRows())
            AppendItem(XMLData, row);
    };
    _Models.insert(Name, model);
    return model;
}

// Attaches one helper to each list menu. A helper gets rows from a model and makes an entry per
// row, asking the callbacks set here for text, hint, shortcut and image; choosing an entry runs
// OnExecute with the row's index and text.
void TyMainToolWindowActions::CreateHelpers() {
    // relChildren puts the entries into the anchor's submenu, relSiblings beside the anchor in its
    // own menu. Only the open windows use the latter.
    const auto newHelper = [this](const QString &Name, const char *Anchor, TyActionMenuRelation Relation) {
        auto *helper = new TyActionMenuHelper(this);
        helper->setObjectName(Name);
        helper->setActionMainMenuBar(_MenuBar);
        helper->setRelation(Relation);
        helper->setAction(Action(QString::fromLatin1(Anchor)));
        _Helpers.insert(Name, helper);
        return helper;
    };
    // A list kept in a settings file reads the file's schema, which starts
    // the schema model; nothing the first paint shows needs it, so such a
    // helper binds to its model at its first update, in the first idle turn.
    const auto bindAtFirstUpdate = [](TyActionMenuHelper *Helper, TyModel *Model) {
        // The model is set at the first update; the synchronising below runs at each one.
        Helper->OnUpdateHelper = [Model](TyActionMenuHelper *Sender) {
            if (!Sender->getModel())
                Sender->setModel(Model);
            Sender->Synchronize(true);
        };
    };

    // Recent documents.
    TyActionMenuHelper *recent = newHelper(QStringLiteral("File_OpenRecentDocumentMenuBarHelper"),
                                           "File_OpenRecentPlaceholder", TyActionMenuRelation::relChildren);
    // The model is fetched from the window now, but the helper does not touch it until its first
    // update.
    bindAtFirstUpdate(recent, _Window->getFileHistoryModel());
    recent->OnGetText = [](TyActionMenuHelper *, const Ref<IyStringList> &List, int32_t Index, QString &Text) {
        QString text;
        try {
            const QString url = List->getValueByIndex(Index, 2);
            // The entry reads as the file's name first, then " - ", then the URL with all its
            // parts, so that files of the same name in different folders can be told apart.
            text = CyUTFDisplay::DisplayURL(
                       url, {TyURLPart::urlFileName, TyURLPart::urlFileExt, TyURLPart::urlFragment},
                       {TyURLPart::urlProtocol, TyURLPart::urlHostName, TyURLPart::urlPortNr, TyURLPart::urlFolders}) +
                   QStringLiteral(" - ") + CyUTFDisplay::DisplayURL(url, TyURLParts::FromBits(~uint32_t(0)), {});
        } catch (const std::exception &) {
            // A row that cannot be shown still gets its entry.
            text = QStringLiteral("???");
        }
        // A single "&" in menu text marks an access key and would vanish, so "R&D.xml" is written
        // "R&&D.xml" and shows as meant.
        Text = text.replace(QLatin1Char('&'), QStringLiteral("&&"));
    };
    recent->OnGetImageIndex = [](TyActionMenuHelper *, const Ref<IyStringList> &List, int32_t Index,
                                 int32_t &ImageIndex) { ImageIndex = ImageOfColumn(List, Index, 3); };
    recent->OnExecute = [recent](TActionW *, int32_t Index, const QString &) {
        const Ref<IyStringList> list = recent->getList();
        // The list may have become shorter since the menu was filled; an index past its end is
        // ignored.
        if (Index < list->getCount0())
            OpenURLOrWarn(list->getValueByIndex(Index, 2));
    };

    // Snippets.
    TyActionMenuHelper *snippets = newHelper(QStringLiteral("Options_SnippetsMenuBarHelper"),
                                             "Edit_SnippetsPlaceholder", TyActionMenuRelation::relChildren);
    bindAtFirstUpdate(snippets, _Window->getSnippetsModel());
    // Makes a callback that returns one column of a row, or an empty text when the list has fewer
    // columns. It is shared by the snippets, themes and windows.
    const auto column = [](int32_t Column) {
        return [Column](TyActionMenuHelper *, const Ref<IyStringList> &List, int32_t Index, QString &Text) {
            Text = List->getCount1() > Column ? List->getValueByIndex(Index, Column) : QString();
        };
    };
    snippets->OnGetText = column(0);
    snippets->OnGetHint = column(0);
    // The first column is both caption and hint, the second is the shortcut; the third, read in
    // OnExecute, is the snippet to insert.
    snippets->OnGetShortcut = column(1);
    snippets->OnUpdate = [](TActionW *Sender, int32_t, const QString &) {
        Sender->setEnabled(Ask([] { return Active()->CanSnippet(); }));
    };
    // State of the placeholder itself: greyed without an editor or while the list has no entries,
    // so no empty submenu opens.
    snippets->OnUpdateAction = [snippets](TActionW *Sender) {
        Sender->setEnabled(ActiveEditor() && !snippets->getEntries().empty());
    };
    snippets->OnExecute = [snippets](TActionW *, int32_t Index, const QString &) {
        Run([&] {
            const Ref<IyStringList> list = snippets->getList();
            // The width is checked as well as the index because the snippet is in column 2, and
            // the file is asked once more, since an entry can be chosen by its shortcut.
            if (Index < list->getCount0() && list->getCount1() > 2 && Active()->CanSnippet())
                Active()->Snippet(list->getValueByIndex(Index, 2));
        });
    };

    // The Go To menus of the Schema menu.
    for (const TyGoToRow &row : cGoToRows) {
        TyModelA *model = NewModelA(QString::fromLatin1(row.Model));
        // Copied out of the row for the lambda, which then works for its own kind of schema alone.
        const TyExternalURLs urls = row.URLs;
        model->OnGetRowsEvent = [urls](TyModelA *, QList<QStringList> &Rows) {
            const Ref<IyFiletype> filetype = ActiveFiletype();
            // No rows at all for a binary or unknown file, which empties the submenu.
            if (!filetype || filetype->getID() == TyFiletypeID::idBinary)
                return;
            const Ref<IyFastStringDictionary> list = (FiletypeExternalURLs().get()->*urls)(filetype);
            // The list may be null, which the loop condition covers; links with an empty URL are
            // skipped.
            for (int32_t i = 0; list && i < list->getCount(); ++i)
                if (const QString url = list->getValues(i); !url.isEmpty())
                    Rows.append({url});
        };
        TyActionMenuHelper *helper = newHelper(QString::fromLatin1(row.Helper), row.Anchor,
                                               TyActionMenuRelation::relChildren);
        helper->setModel(model);
        helper->OnGetText = [](TyActionMenuHelper *, const Ref<IyStringList> &List, int32_t Index, QString &Text) {
            // The URL goes in last on purpose: a later arg() would take something like "%20" in it
            // for a place marker.
            Text = QStringLiteral("%1  %2").arg(Index).arg(
                CyURLGUI::DisplayAbsoluteURL__NO_INPUT__(List->getValueByIndex(Index, 0)));
        };
        const int32_t image = row.ImageIndex;
        helper->OnGetImageIndex = [image](TyActionMenuHelper *, const Ref<IyStringList> &, int32_t,
                                          int32_t &ImageIndex) { ImageIndex = image; };
        helper->OnExecute = [](TActionW *, int32_t, const QString &URL) { OpenURLOrWarn(URL); };
        helper->OnUpdateHelper = [model](TyActionMenuHelper *Sender) {
            // The model reads its rows first, then the helper rebuilds the entries from them. A
            // failure in the model is reported by Run and the helper still synchronises.
            Run([&] { model->Synchronize(true); });
            Sender->Synchronize(true);
        };
    }

    // Colour themes.
    TyModelA *themes = NewModelA(QStringLiteral("Options_ColorSchemesModel"));
    // One row per colour scheme, holding its name; without schemes the list is empty.
    themes->OnGetRowsEvent = [](TyModelA *, QList<QStringList> &Rows) {
        const Ref<IySchemes> schemes = Schemes();
        for (int32_t i = 0; schemes && i < schemes->getCount(); ++i)
            Rows.append({schemes->getSchemes(i)->getName()});
    };
    TyActionMenuHelper *themeHelper = newHelper(QStringLiteral("Options_ColorSchemesMenuBarHelper"),
                                                "Options_ColorSchemesPlaceHolder", TyActionMenuRelation::relChildren);
    themeHelper->setModel(themes);
    themeHelper->OnGetText = column(0);
    themeHelper->OnGetHint = column(0);
    themeHelper->OnGetShortcut = column(0);
    themeHelper->OnGetImageIndex = [](TyActionMenuHelper *, const Ref<IyStringList> &List, int32_t Index,
                                      int32_t &ImageIndex) {
        // Looked up for each entry as it is drawn up, so the mark follows a theme activated
        // elsewhere.
        QString active;
        try {
            if (const Ref<IyScheme> scheme = ColoringManager()->getScheme())
                active = scheme->getName();
        } catch (const std::exception &) {
            // No active scheme: no entry is marked.
        }
        ImageIndex = List->getValueByIndex(Index, 0) == active ? cCheckImage : -1;
    };
    // Themes can be chosen with no file open, hence no question to the files here or for the
    // placeholder.
    themeHelper->OnUpdate = [](TActionW *Sender, int32_t, const QString &) { Sender->setEnabled(true); };
    themeHelper->OnUpdateAction = [](TActionW *Sender) { Sender->setEnabled(true); };
    themeHelper->OnUpdateHelper = [themes](TyActionMenuHelper *Sender) {
        Run([&] { themes->Synchronize(true); });
        Sender->Synchronize(true);
    };
    themeHelper->OnExecute = [](TActionW *, int32_t, const QString &Name) {
        // Name is the text of the row's first column, the same name the rows were made from.
        Run([&] { ColoringManager()->Activate(Name); });
    };

    // The open windows, after the hidden anchor of the Window menu.
    TyModelA *windows = NewModelA(QStringLiteral("WindowsModel"));
    // Lists the open files as URL, caption and image number. Choosing an entry opens its URL
    // through OpenURLOrWarn, so only files with a URL can be listed.
    windows->OnGetRowsEvent = [](TyModelA *, QList<QStringList> &Rows) {
        if (!Assigned())
            return;
        const Ref<IyEditorGroups> groups = EditorGroups();
        // The limit is applied before sorting: past 100 files it is the first 100 by index that
        // appear, not the first 100 by caption.
        const int32_t count = std::min(cMaxWindows, groups ? groups->getFileCount() : 0);
        // Sorted by caption: each item goes before the first whose caption
        // is greater.
        std::vector<std::pair<QString, QStringList>> items;
        // Files are counted from 1, so the loop includes count itself.
        for (int32_t i = 1; i <= count; ++i) {
            const Ref<IxFile> file = Files()->getFiles(i);
            TxEditor *editor = file ? file->getEditor() : nullptr;
            // Files with no editor or no URL yet are left out.
            if (!editor || !editor->getURL())
                continue;
            const QString url = editor->getURL()->getToStr();
            if (url.isEmpty())
                continue;
            const QString caption = DistinguishedCaptionShort(editor);
            const Ref<IyFiletype> filetype = editor->getFiletypeRecord();
            // The dot for unsaved changes goes into the shown text alone. Sorting uses the plain
            // caption, so an entry does not move when its file is edited.
            const QStringList row = {url, editor->getIsDirty() ? caption + QStringLiteral(" •") : caption,
                                     filetype ? QString::number(filetype->getImageIndex()) : QString()};
            // Insertion before the first greater caption keeps files of equal caption in index
            // order. With "a" and "c" present, "b" stops at "c" and goes between them.
            auto at = std::find_if(items.begin(), items.end(),
                                   [&](const auto &Item) { return yString::CompareTo(Item.first, caption) > 0; });
            items.insert(at, {caption, row});
        }
        for (const auto &item : items)
            Rows.append(item.second);
    };
    // The entries stand beside Window_WindowsAnchor, the last item of the Window menu, so they
    // close that menu.
    TyActionMenuHelper *windowHelper = newHelper(QStringLiteral("WindowsMenuBarHelper"), "Window_WindowsAnchor",
                                                 TyActionMenuRelation::relSiblings);
    windowHelper->setModel(windows);
    windowHelper->OnGetText = column(1);
    windowHelper->OnGetImageIndex = [](TyActionMenuHelper *, const Ref<IyStringList> &List, int32_t Index,
                                       int32_t &ImageIndex) { ImageIndex = ImageOfColumn(List, Index, 2); };
    windowHelper->OnUpdateHelper = [windows](TyActionMenuHelper *Sender) {
        // The same two steps as for the Go To menus: rows first, then entries.
        Run([&] { windows->Synchronize(true); });
        Sender->Synchronize(true);
    };
    windowHelper->OnExecute = [](TActionW *, int32_t, const QString &URL) { OpenURLOrWarn(URL); };

    // The anchors the entry lists stand beside run nothing themselves.
    for (TActionW *action : _Actions)
        if (!action->OnExecute)
            action->OnExecute = [](TActionW *) {};
}

// Fills the submenus of File_NewFile and File_NewFromTemplates from the templates. It is called
// from the updates of both actions, so it must stay cheap after the first time, and it returns
// early until files are assigned.
void TyMainToolWindowActions::UpdateNewFileEntries() {
    if (!Assigned())
        return;
    QMenu *file = _TopMenus.value(QStringLiteral("&File"));
    const QList<QAction *> items = file->actions();
    // These positions mirror cMenuItems: File_New is 0, File_NewFile 1 and File_NewFromTemplates
    // 2. Changing the start of the File menu means changing the assertions too.
    yAssert(items.size() > 2 && items[1] == Action(QStringLiteral("File_NewFile")), cUnit, __LINE__);
    yAssert(items[2] == Action(QStringLiteral("File_NewFromTemplates")), cUnit, __LINE__);
    yAssert(!_Toolbar->getActionClients().empty() &&
                _Toolbar->getActionClients().front() == Action(QStringLiteral("File_NewFile")),
            cUnit, __LINE__);
    // The toolbar's New File button drops the same menu as the File menu's
    // item, so one list of entries serves both.
    // Made once: an empty template list is not asked for again at each
    // update.
    QMenu *newFile = SubMenu(QStringLiteral("File_NewFile"));
    // The flag is set before the work, so a failure while filling is not repeated at each idle
    // pass.
    if (!_NewFileEntriesMade) {
        _NewFileEntriesMade = true;
        AddTemplateItems(newFile, Files()->getFiletypeTemplates(), true);
    }
    QMenu *fromTemplates = SubMenu(QStringLiteral("File_NewFromTemplates"));
    if (!_FromTemplatesEntriesMade) {
        _FromTemplatesEntriesMade = true;
        const Ref<IyTemplateGroup> user = Files()->getUserTemplates();
        const Ref<IyTemplateGroup> fixed = Files()->getFixedTemplates();
        AddTemplateItems(fromTemplates, user, false);
        // The user's templates come first, then the fixed ones, divided by a separator only if
        // both groups have entries.
        if (user && fixed && user->getCount() > 0 && fixed->getCount() > 0)
            fromTemplates->addSeparator();
        AddTemplateItems(fromTemplates, fixed, false, true);
    }
}

// Adds one entry per template and a submenu, filled by recursion, per nested group. A null group
// adds nothing. Shipped is handed down so that names in nested groups are translated as well.
void TyMainToolWindowActions::AddTemplateItems(QMenu *Parent, const Ref<IyTemplateGroup> &Group, bool Extra,
                                               bool Shipped) {
    for (int32_t i = 0; Group && i < Group->getCount(); ++i) {
        const Ref<IyTemplate> item = Group->getTemplates(i);
        auto *action = new TTemplateActionW(_Manager);
        // The action holds a reference to its template, which the shared execute handler reads
        // from its sender.
        action->_Template = item;
        action->setCaptionW(ShownTemplateName(item->getName(), Shipped));
        action->OnUpdate = [](TActionW *Sender) { Sender->setEnabled(Ask([] { return Files()->CanLoadTemplate(); })); };
        action->OnExecute = [](TActionW *Sender) {
            // Null for a group, whose action merely carries a submenu.
            const Ref<IyTemplateFile> file = static_cast<TTemplateActionW *>(Sender)->_Template.as<IyTemplateFile>();
            if (!file)
                return;
            Run([&] {
                QString error;
                if (Files()->CanLoadTemplate())
                    Files()->LoadTemplate(file->getURL(),
                                          yMainToolWindow ? yMainToolWindow->getServersModel() : nullptr, error);
            });
        };
        Q_UNUSED(Extra);
        if (const Ref<IyTemplateFile> file = item.as<IyTemplateFile>()) {
            // A file type of -1 means none and gives no image. Type 4, say, gives 4 + 29 = 33.
            action->setImageIndex(file->getFiletype() == -1 ? -1 : file->getFiletype() + cFiletypeImages);
            // A template file with an empty name stands for a separator, so the action made above
            // is not needed and is deleted.
            if (item->getName().isEmpty()) {
                Parent->addSeparator();
                delete action;
            } else
                Parent->addAction(action);
        } else if (const Ref<IyTemplateGroup> group = item.as<IyTemplateGroup>()) {
            // The new menu belongs to its parent menu and is destroyed with it.
            auto *sub = new TyPopupMenu(Parent);
            sub->setTitle(ShownTemplateName(item->getName(), Shipped));
            action->setMenu(sub);
            Parent->addAction(action);
            AddTemplateItems(sub, group, Extra, Shipped);
        } else {
            delete action;
            // A template is expected to be either a file or a group; the action is freed before
            // the exception leaves.
            throw CyShouldNeverHappenException();
        }
    }
}

// Rebuilds the submenu of recent projects when their list has changed. There are two shortcuts: an
// unchanged file stamp avoids reading the lists, and unchanged captions avoid rebuilding the
// entries.
void TyMainToolWindowActions::UpdateRecentProjects(TActionW *RecentProjectsItem) {
    const Ref<IyProjects> projects = Projects();
    if (!projects)
        return;
    // The lists are read (under the instances' lock) only when their files
    // changed since the menu was made: the idle updates ask every turn.
    const QByteArray stamp = ProjectsFilesStamp();
    // An empty stamp never counts as unchanged, so without one the lists are read each time.
    if (!stamp.isEmpty() && stamp == _RecentProjectsStamp)
        return;
    projects->Enter();
    // Leaves the lock on the early returns and on exceptions as well.
    TyScopeGuard leave([&] { projects->Leave(); });
    const int32_t count = projects->getCount();
    RecentProjectsItem->setEnabled(count > 0);
    QMenu *project = _TopMenus.value(QStringLiteral("&Project"));
    // Index 3 follows from cMenuItems: Project_New, a separator, Project_Open, then this item. The
    // comparison also needs the item to stay out of cMenuCaptions.
    yAssert(project->actions().size() > 3 && project->actions()[3] == RecentProjectsItem, cUnit, __LINE__);
    QMenu *menu = SubMenu(QStringLiteral("Project_OpenRecentProjectPlaceHolder"));
    QStringList captions;
    for (int32_t i = 0; i < count; ++i)
        captions << IyURLToPathOrURL(projects->getProjects(i));
    // Unchanged entries are left alone.
    const QList<QAction *> items = menu->actions();
    // The two extra items are the separator and Clear History: three projects make five. A menu
    // not yet filled has no items, so it is built even when there are no projects.
    bool same = items.size() == count + 2;
    for (int32_t i = 0; same && i < count; ++i)
        same = items[i]->text() == captions[i];
    if (same) {
        // The file changed but the captions did not; noting the new stamp keeps the next update
        // from reading the lists again.
        _RecentProjectsStamp = stamp;
        return;
    }
    for (QAction *item : items) {
        menu->removeAction(item);
        // Entries belong to the manager and the separator to the menu; both kinds are discarded.
        // Deletion waits for the event loop, because one of them may still be handling the event
        // that led here.
        if (item->parent() == _Manager || item->parent() == menu)
            item->deleteLater();
    }
    for (const QString &caption : captions) {
        auto *entry = new TActionW(_Manager);
        entry->setCaptionW(caption);
        entry->OnUpdate = [](TActionW *Sender) { Sender->setEnabled(true); };
        entry->OnExecute = [](TActionW *Sender) {
            Run([&] {
                // The caption is the only record of the project, so it is turned back into a URL
                // when chosen. It must therefore stay a full path or URL and not be shortened for
                // display.
                const Ref<IyURL> url = PathOrURLToIyURL(PathOrURLToURL(Sender->getCaptionW()));
                if (url)
                    Files()->OpenProject(url);
            });
        };
        menu->addAction(entry);
    }
    menu->addSeparator();
    auto *clear = new TActionW(_Manager);
    clear->setCaptionW(SClearHistory.get());
    clear->OnUpdate = [](TActionW *Sender) { Sender->setEnabled(true); };
    // Takes the lock on its own, as it runs long after the lock held during the rebuild is gone.
    // The menu itself follows at a later update.
    clear->OnExecute = [](TActionW *) {
        Run([] {
            const Ref<IyProjects> list = Projects();
            list->Enter();
            TyScopeGuard done([&] { list->Leave(); });
            list->Clear();
        });
    };
    menu->addAction(clear);
    leave.Done();
    // Stored last: if anything above throws, the old stamp remains and the next update tries
    // again. It was taken before reading, so a change made meanwhile shows up as a new stamp.
    _RecentProjectsStamp = stamp;
}

// Fills the bookmark submenu once: nine entries to create, nine to go to, and the command that
// clears them.
void TyMainToolWindowActions::UpdateBookmarks() {
    if (_BookmarksMade)
        return;
    _BookmarksMade = true;
    QMenu *menu = SubMenu(QStringLiteral("Find_BookmarksPlaceholder"));
    const auto add = [&](const char *Template, const QString &Caption, TShortCut Modifiers) {
        // The named action serves as a pattern. Its handlers are copied to the entries and find
        // the number in the data of whichever entry calls them.
        TActionW *model = Action(QString::fromLatin1(Template));
        for (int32_t n = 1; n <= 9; ++n) {
            auto *entry = new TActionW(_Manager);
            entry->setCaptionW(Caption + QLatin1Char(' ') + QString::number(n));
            entry->setData(n);
            entry->OnUpdate = model->OnUpdate;
            entry->OnExecute = model->OnExecute;
            // The digit's character code is the key code: for n = 3, '0' + 3 is '3', giving
            // Ctrl+Shift+3 to create and Ctrl+3 to go to. The detour through text turns the VCL
            // style shortcut into a Qt one.
            entry->setShortcut(KeySequenceOfShortCutText(ShortCutToTextW(TShortCut(Modifiers | ('0' + n)))));
            // Added to the window as well, so the key works while the menu is closed.
            _Window->addAction(entry);
            menu->addAction(entry);
        }
    };
    add("Find_CreateBookmark", SCreateBookmark.get(), scCtrl | scShift);
    menu->addSeparator();
    add("Find_GoToBookmark", SGoToBookmark.get(), scCtrl);
    menu->addSeparator();
    menu->addAction(Action(QStringLiteral("Find_ClearAllBookmarks")));
}

// Runs once, since a second pass would append the same keys again.
void TyMainToolWindowActions::AddSecondaryShortCuts() {
    if (_SecondaryShortCutsAdded)
        return;
    _SecondaryShortCutsAdded = true;
    for (const auto &[name, keys] : SecondaryShortCuts()) {
        TActionW *action = Action(QString::fromLatin1(name));
        // setShortcuts replaces the whole list, so the present keys come first and the new ones
        // follow. Edit_Redo ends with Ctrl+Y, then Ctrl+Shift+Z, and the menus go on showing
        // Ctrl+Y.
        QList<QKeySequence> all = action->shortcuts();
        for (const QKeySequence &key : keys)
            all << key;
        action->setShortcuts(all);
    }
}

// Takes a snapshot of what most answers depend on. UpdateAll compares it with the last one and
// skips the pass when they are equal and nothing was marked stale. Something an action newly
// depends on must be part of this or call Invalidate.
TyMainToolWindowActions::TyIdleInputs TyMainToolWindowActions::IdleInputs() {
    TyIdleInputs inputs;
    if (!Assigned())
        return inputs;
    try {
        const Ref<IyEditorGroups> groups = EditorGroups();
        inputs.PageControl = groups ? groups->getActivePageControl() : nullptr;
        inputs.FileCount = groups ? groups->getFileCount() : 0;
        inputs.Editor = Active()->getEditor();
        if (TxEditor *editor = inputs.Editor) {
            // An edit's detection of the file type, still pending, runs now:
            // a change it makes counts in this pass, not the next.
            editor->getFiletypeRecord();
            // The ID changes with the text, so edits are noticed without comparing the text
            // itself.
            if (const Ref<IxMarkupDocument> document = editor->getMarkupDocument())
                inputs.TextID = document->getUniqueCurrentID();
            inputs.Dirty = editor->getIsDirty();
        }
    } catch (const std::exception &) {
        // Inputs that cannot be read count as changed.
        inputs.FileCount = -2;
        _Stale = true;
    }
    return inputs;
}

// Hooks into an editor's events so that its changes mark the actions stale. UpdateAll calls it for
// the active editor at each pass that runs.
void TyMainToolWindowActions::Watch(TxEditor *Editor) {
    // Told once per editor: its selection, file type, loading and saving
    // change what the actions answer. Chained: whoever set them before keeps
    // being told.
    static const char *const cWatched = "TyMainToolWindowActionsWatched";
    // The editor itself carries the mark in a property, so no list of watched editors has to be
    // kept. Without the test the handlers would be chained once more at every pass.
    if (!Editor || Editor->property(cWatched).value<QObject *>() == this)
        return;
    Editor->setProperty(cWatched, QVariant::fromValue<QObject *>(this));
    // An editor may outlive this object; the guarded pointer then reads null and only the earlier
    // handler runs.
    const QPointer<TyMainToolWindowActions> self(this);
    const auto chain = [self](TxEditorNotifyEvent Before) -> TxEditorNotifyEvent {
        return [self, Before](TxEditor *Sender) {
            if (self)
                self->Invalidate();
            if (Before)
                Before(Sender);
        };
    };
    // The existing handler is moved into the new one, which replaces it in the same statement.
    // Code that later assigns these events without chaining would cut the updates off.
    Editor->OnFiletypeChange = chain(std::move(Editor->OnFiletypeChange));
    Editor->OnSave = chain(std::move(Editor->OnSave));
    Editor->OnLoadURL = chain(std::move(Editor->OnLoadURL));
    Editor->OnLoadText = chain(std::move(Editor->OnLoadText));
    // Written out because this event has a different signature; the order is the same, first the
    // stale mark, then the earlier handler.
    Editor->OnMoveToEx = [self, Before = std::move(Editor->OnMoveToEx)](
                             TxEditor *Sender, const Ref<IxMarkupPoint> &Old1, const Ref<IxMarkupPoint> &Old2,
                             const Ref<IxMarkupPoint> &New1, const Ref<IxMarkupPoint> &New2) {
        if (self)
            self->Invalidate();
        if (Before)
            Before(Sender, Old1, Old2, New1, New2);
    };
}

// Brings all actions of the manager up to date, provided something has changed. It runs from the
// idle hook, from the typing timer and directly from eventFilter.
void TyMainToolWindowActions::UpdateAll() {
    // An update handler may cause another call to this function; the flag turns that one into a
    // no-op, and the guard below resets it on each way out.
    if (_Updating)
        return;
    _Updating = true;
    const auto done = qScopeGuard([this] { _Updating = false; });
    if (!_Manager)
        return;
    // Nothing the updates read has changed: their last answers stand.
    const TyIdleInputs inputs = IdleInputs();
    if (!_Stale && inputs == _IdleInputs)
        return;
    // Cleared before the handlers run and not after, so a change they cause is not lost and leads
    // to another pass.
    _Stale = false;
    _IdleInputs = inputs;
    Watch(inputs.Editor);
    // The processor choices may have changed with anything else.
    if (_ProcessorChoices)
        _ProcessorChoices->Invalidate();
    for (TActionW *action : _Manager->getActions())
        action->Update();
}

// Puts the pass off while the user types, as it could delay the next character. Both the idle hook
// and the timer come here.
void TyMainToolWindowActions::UpdateAfterTyping() {
    if (!_Window->isVisible())
        return;
    const auto since = std::chrono::steady_clock::now() - _LastTypingKey;
    if (since < ActionsTypingPause) {
        // Waits for the rest of the pause: if 40 ms of it have gone by, the timer gets the pause
        // less 40 ms. Rounding up keeps it from firing just too early and having to start again.
        _AfterTyping.start(std::chrono::ceil<std::chrono::milliseconds>(ActionsTypingPause - since));
        return;
    }
    // The pass is about to run, so a timer still waiting would only repeat it.
    _AfterTyping.stop();
    UpdateAll();
}

// Runs the first enabled action that holds the key, in the manager's order. For F8 that passes
// over XML_Validate if it is disabled and may reach JSON_Validate. False means no holder of the
// key was enabled.
bool TyMainToolWindowActions::ExecuteSharedShortcut(const QKeySequence &Key) {
    if (!_Manager)
        return false;
    for (TActionW *action : _Manager->getActions()) {
        if (!action->shortcuts().contains(Key))
            continue;
        // Each holder is updated just before it is judged, so a stale state cannot send the key to
        // the wrong one.
        action->Update();
        if (action->isEnabled()) {
            action->trigger();
            return true;
        }
    }
    return false;
}

// Tells command keys from typing. It is called for key events throughout the program, so it
// answers plain characters without a search.
bool TyMainToolWindowActions::IsActionShortcut(const QKeyEvent *Key) const {
    const Qt::KeyboardModifiers modifiers = Key->modifiers();
    const QString text = Key->text();
    // A printable character without Ctrl, Alt or Meta is text, Shift included: "a" and "A" stop
    // here. F5 has no text and goes on to the search.
    if (!(modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) && !text.isEmpty() &&
        text.at(0).isPrint())
        return false;
    if (!_Manager)
        return false;
    const int key = QKeyCombination(modifiers & ~Qt::KeypadModifier, Qt::Key(Key->key())).toCombined();
    // The list must be sorted for the binary search, which ShortcutKeys guarantees.
    const std::vector<int> &keys = ShortcutKeys();
    return std::binary_search(keys.begin(), keys.end(), key);
}

// A sorted list of the one-key shortcuts of all actions, rebuilt only when marked stale. A changed
// or destroyed action marks it, and so does eventFilter when the manager gains or loses a child.
const std::vector<int> &TyMainToolWindowActions::ShortcutKeys() const {
    if (!_ShortcutKeysStale)
        return _ShortcutKeys;
    _ShortcutKeys.clear();
    for (TActionW *action : _Manager->getActions()) {
        // Each action is connected once, however often the list is rebuilt.
        if (!_ShortcutKeysWatched.contains(action)) {
            _ShortcutKeysWatched.insert(action);
            connect(action, &QAction::changed, this, [this] { _ShortcutKeysStale = true; });
            // When this signal arrives the object is half destroyed, so just its address is used,
            // to drop it from the set. Left there, it would keep a new action at the same address
            // from being watched.
            connect(action, &QObject::destroyed, this, [this, action = static_cast<const QObject *>(action)] {
                _ShortcutKeysWatched.remove(action);
                _ShortcutKeysStale = true;
            });
        }
        // A key alone is the whole of a one-key shortcut, and never the
        // whole of a longer one.
        for (const QKeySequence &shortcut : action->shortcuts())
            if (shortcut.count() == 1)
                _ShortcutKeys.push_back(shortcut[0].toCombined());
    }
    std::sort(_ShortcutKeys.begin(), _ShortcutKeys.end());
    _ShortcutKeysStale = false;
    return _ShortcutKeys;
}

// Lets the main window's shortcuts work in a floated window. Qt announces a key as
// ShortcutOverride before it sends the KeyPress: the command runs at the first, and the second is
// swallowed. True tells eventFilter to stop the event.
bool TyMainToolWindowActions::RunFloatedShortcut(QWidget *Focused, QKeyEvent *Key) {
    const int combined = QKeyCombination(Key->modifiers() & ~Qt::KeypadModifier, Qt::Key(Key->key())).toCombined();
    if (Key->type() == QEvent::KeyPress) {
        // Compares the press with the key that ran a command just before. The memory is cleared
        // either way, so pressing the key again starts afresh with its own ShortcutOverride.
        const bool ran = combined == _FloatedShortcutRan;
        _FloatedShortcutRan = 0;
        return ran;
    }
    // A floated window is a window of its own, to which the main window's
    // shortcuts are not bound: a key that the focused control there does not
    // take for itself runs the main window's command.
    auto *floated = qobject_cast<TyWindow *>(Focused->window());
    if (Key->type() != QEvent::ShortcutOverride || !floated || floated->getIsMainWindow())
        return false;
    // The window's own commands (the Output window's Copy) keep their keys.
    const QKeySequence sequence(combined);
    // A disabled action of the window does not reserve its key, and the main window's command may
    // then have it.
    for (const QAction *own : floated->findChildren<QAction *>())
        if (own->isEnabled() && own->shortcuts().contains(sequence))
            return false;
    // Asks the control itself: it gets a copy of the event, and accepting that copy means it wants
    // the key. The original event stays untouched until the answer is known.
    const std::unique_ptr<QEvent> probe(Key->clone());
    probe->setAccepted(false);
    // The copy passes through eventFilter too; without this flag it would come back here and send
    // another copy, without end.
    _InFloatedProbe = true;
    const auto probed = qScopeGuard([this] { _InFloatedProbe = false; });
    QCoreApplication::sendEvent(Focused, probe.get());
    // If no enabled action took the key, the event goes on as if nothing had been tried.
    if (probe->isAccepted() || !ExecuteSharedShortcut(sequence))
        return false;
    // Taken as the control's own: Qt hands the key press to the control,
    // which is eaten.
    _FloatedShortcutRan = combined;
    Key->accept();
    return true;
}

// Installed on the application, so it sees events before their receivers do. It marks the actions
// stale, refreshes them ahead of shortcuts and clicks, and takes over certain keys; returning true
// keeps the event from its receiver.
bool TyMainToolWindowActions::eventFilter(QObject *Watched, QEvent *Event) {
    // A new action has no change signal connected yet, so its arrival is noticed through its
    // parent.
    if ((Event->type() == QEvent::ChildAdded || Event->type() == QEvent::ChildRemoved) && Watched == _Manager)
        _ShortcutKeysStale = true;
    switch (Event->type()) {
    // What a person does may change what any action answers.
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::Drop:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
    case QEvent::WindowStateChange:
        // Only marks; the pass itself waits for the next idle turn unless it is asked for further
        // down.
        _Stale = true;
        break;
    default:
        break;
    }
    // The idle pass waits while input goes on: a shortcut or a click that
    // follows a key closely would find the actions as they were before that
    // key (Save still disabled after the first change, say). They are brought
    // up to date first; typing keys are not held up by it.
    const bool actionShortcut = (Event->type() == QEvent::ShortcutOverride || Event->type() == QEvent::KeyPress) &&
                                IsActionShortcut(static_cast<QKeyEvent *>(Event));
    // Notes the time of the last key that is no command, from which UpdateAfterTyping measures its
    // pause.
    if (Event->type() == QEvent::KeyPress && !actionShortcut)
        _LastTypingKey = std::chrono::steady_clock::now();
    // ShortcutOverride comes before Qt looks for the matching shortcut, so the refreshed enabled
    // states take part in that search. A mouse press is likewise served before its control sees
    // it.
    if ((Event->type() == QEvent::ShortcutOverride && actionShortcut) || Event->type() == QEvent::MouseButtonPress) {
        _AfterTyping.stop();
        UpdateAll();
    }
    // Limited to the widget with the focus, because a key event also passes through other
    // receivers and must run the command once. The probe sent by RunFloatedShortcut is left out.
    if (actionShortcut && !_InFloatedProbe && Watched->isWidgetType() && Watched == QApplication::focusWidget() &&
        RunFloatedShortcut(static_cast<QWidget *>(Watched), static_cast<QKeyEvent *>(Event)))
        return true;
    if (Event->type() == QEvent::Shortcut) {
        // Several enabled actions hold the key: the list's order decides.
        auto *shortcut = static_cast<QShortcutEvent *>(Event);
        // Qt reports a key held by several enabled actions as ambiguous and would run none of
        // them. The event is consumed whether or not an action ran.
        if (shortcut->isAmbiguous() && qobject_cast<TActionW *>(Watched)) {
            ExecuteSharedShortcut(shortcut->key());
            return true;
        }
        return false;
    }
    // From here on just the key press at the focused widget counts. A press the widget ignores is
    // offered to its parents, and those repeats are let through.
    if (Event->type() != QEvent::KeyPress || !Watched->isWidgetType() || Watched != QApplication::focusWidget())
        return false;
    auto *key = static_cast<QKeyEvent *>(Event);
    const bool escape = key->key() == Qt::Key_Escape;
    // Shift+Tab arrives as Backtab, hence the two keys; Tab without Ctrl is left to the control.
    const bool tab = (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
                     key->modifiers().testFlag(Qt::ControlModifier);
    if (!escape && !tab)
        return false;
    // Reached when EvalShortcut sends a key while the outer call is still in progress. Letting it
    // pass delivers it to the control and keeps the handling from calling itself.
    if (_InEvalShortcut) {
        // The command layer hands the focused control its own Escape: that
        // one is the control's, and the original key goes nowhere else.
        if (escape)
            _EscapeSentAgain = true;
        return false;
    }
    if (!Assigned())
        return false;
    _InEvalShortcut = true;
    _EscapeSentAgain = false;
    // Resets the flag on each way out; left set, it would switch off the handling of Escape and
    // Ctrl+Tab.
    const auto done = qScopeGuard([this] { _InEvalShortcut = false; });
    TShiftState keys;
    if (key->modifiers() & Qt::ShiftModifier)
        keys += TShiftStateMember::ssShift;
    if (key->modifiers() & Qt::ControlModifier)
        keys += TShiftStateMember::ssCtrl;
    if (key->modifiers() & Qt::AltModifier)
        keys += TShiftStateMember::ssAlt;
    bool handled = false;
    try {
        // 27 and 9 are the character codes of Escape and Tab.
        handled = Files()->EvalShortcut(escape ? 27 : 9, keys);
    } catch (const std::exception &e) {
        ShowException(e);
        // After an error has been shown the key counts as used, so the control does not react to
        // it as well.
        handled = true;
    }
    // An Escape that was sent again has already reached the control, so the first one is withheld
    // even if nothing reports it as handled; otherwise the control would see it twice.
    return handled || _EscapeSentAgain;
}

namespace {

// Filled with the main window's actions when the menu first opens: no first
// paint shows a popup menu, and the actions' shortcuts are the main window's.
void FillPopupMenu(QMenu *Menu, const std::vector<const char *> &Items, std::span<const TyTextRow> Captions = {}) {
    // Callers may pass null for a popup that does not exist; nothing is connected then.
    if (!Menu)
        return;
    // Items is held by reference and Captions is a view, so both must outlive the menu. The tables
    // passed in here are constants of the program and do.
    const auto fill = [Menu, &Items, Captions] {
        TyMainToolWindowActions *actions = yMainToolWindow ? yMainToolWindow->getActions() : nullptr;
        // A menu that has entries is not filled again. Opened before the main window has its
        // actions it stays empty, and the next opening tries once more.
        if (!actions || !Menu->actions().isEmpty())
            return;
        for (const char *item : Items) {
            if (QLatin1String(item) == QLatin1String("|")) {
                Menu->addSeparator();
                continue;
            }
            const QString name = QString::fromLatin1(item);
            TActionW *action = actions->Action(name);
            // A name without an action is skipped, leaving the rest of the popup usable.
            if (!action)
                continue;
            // Compares the characters and not the pointers, since the two tables hold separate
            // literals.
            const auto own = std::ranges::find_if(Captions,
                                                  [item](const TyTextRow &Row) { return !qstrcmp(Row.Name, item); });
            // A mirror entry belongs to the menu and goes with it; the plain actions are shared
            // with the menu bar and stay with their manager.
            Menu->addAction(own == Captions.end() ? action : MirrorEntry(Menu, action, name, own->Text.get()));
        }
    };
    // The menu opens with Qt's popup: its entries are brought up to date
    // first.
    QObject::connect(Menu, &QMenu::aboutToShow, Menu, [Menu, fill] {
        // Filling comes before the update loop, so entries made at this first opening are updated
        // along with the others.
        fill();
        for (QAction *entry : Menu->actions())
            if (auto *action = qobject_cast<TActionW *>(entry))
                action->Update();
    });
}

} // namespace

// The tab popup's entries are the File menu's, with its captions.
void TyMainToolWindowActions::FillTabsPopupMenu(QMenu *Menu) { FillPopupMenu(Menu, cTabsPopupItems, cMenuCaptions); }

// The editor popup has captions of its own and not the menu bar's, because different entries meet
// in it and their access keys must differ.
void TyMainToolWindowActions::FillEditorPopupMenu(QMenu *Menu) {
    FillPopupMenu(Menu, cEditorPopupItems, cEditorPopupCaptions);
}

// Returns the drawing for an image index of cActionRows as a complete SVG document. Index 14 is
// the check mark that cCheckImage refers to; images from cFiletypeImages on are not drawn here.
// The shapes quote their attributes with apostrophes, which keeps them readable as C++ literals.
QString ActionImageSVG(int32_t Index) {
    // Our own drawings on a 16 by 16 grid: strokes in a dark grey that reads
    // on light and dark bars, accents in one blue.
    static const QHash<int32_t, const char *> cShapes = {
        {0, "<path d='M3 1.5h6l4 4v9H3z' fill='#fff' stroke='#555'/><path d='M9 1.5v4h4' fill='none' stroke='#555'/>"
            "<path d='M11 9v6M8 12h6' stroke='#2a7ad5' stroke-width='2'/>"},
        {1, "<path d='M1.5 4.5h5l1 1.5h7v8h-13z' fill='#f0c850' stroke='#8a6d1a'/>"},
        {2, "<path d='M2 2h10l2 2v10H2z' fill='#2a7ad5'/><rect x='4.5' y='2.5' width='6' height='4' fill='#fff'/>"
            "<rect x='4' y='9' width='8' height='5' fill='#dfe9f5'/>"},
        {3, "<path d='M4 1h9l2 2v9H4z' fill='#7fb0e6'/><path d='M1 4h10l2 2v9H1z' fill='#2a7ad5'/>"
            "<rect x='3' y='4.5' width='6' height='3' fill='#fff'/>"},
        {4, "<rect x='4' y='1.5' width='8' height='5' fill='#fff' stroke='#555'/>"
            "<rect x='1.5' y='6.5' width='13' height='6' rx='1' fill='#777'/><rect x='4' y='10' width='8' height='5'"
            " fill='#fff' stroke='#555'/>"},
        {5, "<path d='M5 3L1.5 6.5 5 10' fill='none' stroke='#2a7ad5' stroke-width='2'/>"
            "<path d='M2 6.5h7a4.5 4.5 0 010 9H6' fill='none' stroke='#2a7ad5' stroke-width='2'/>"},
        {6, "<path d='M11 3l3.5 3.5L11 10' fill='none' stroke='#2a7ad5' stroke-width='2'/>"
            "<path d='M14 6.5H7a4.5 4.5 0 000 9h3' fill='none' stroke='#2a7ad5' stroke-width='2'/>"},
        {7, "<circle cx='4' cy='12' r='2.5' fill='none' stroke='#555' stroke-width='1.5'/>"
            "<circle cx='12' cy='12' r='2.5' fill='none' stroke='#555' stroke-width='1.5'/>"
            "<path d='M5.5 10L11 1M10.5 10L5 1' stroke='#555' stroke-width='1.5'/>"},
        {8, "<rect x='5.5' y='1.5' width='8' height='10' fill='#fff' stroke='#555'/>"
            "<rect x='2.5' y='4.5' width='8' height='10' fill='#fff' stroke='#555'/>"},
        {9, "<rect x='2.5' y='2.5' width='11' height='12' rx='1' fill='#c8a060' stroke='#7a5a20'/>"
            "<rect x='5' y='1' width='6' height='3' fill='#777'/><rect x='6.5' y='6.5' width='8' height='9'"
            " fill='#fff' stroke='#555'/>"},
        {10, "<circle cx='6.5' cy='6.5' r='4.5' fill='#fff' stroke='#555' stroke-width='1.5'/>"
             "<path d='M10 10l5 5' stroke='#555' stroke-width='2.5'/>"},
        {11, "<circle cx='6' cy='6' r='4' fill='#fff' stroke='#555' stroke-width='1.5'/>"
             "<path d='M9 9l3 3' stroke='#555' stroke-width='2'/><path d='M8 14h7M12 11.5l3 2.5-3 2.5' fill='none'"
             " stroke='#2a7ad5' stroke-width='1.5'/>"},
        {12, "<circle cx='8' cy='8' r='6.5' fill='#2e9d4f'/><path d='M4.5 8.2l2.5 2.5 4.5-5' fill='none'"
             " stroke='#fff' stroke-width='2'/>"},
        {13, "<path d='M4 2l10 6-10 6z' fill='#2e9d4f'/>"},
        {14, "<path d='M2.5 8.5l3.5 3.5 7.5-8' fill='none' stroke='#2a7ad5' stroke-width='2.5'/>"},
        {15, "<circle cx='8' cy='8' r='5' fill='none' stroke='#555' stroke-width='3' stroke-dasharray='2.6 1.3'/>"
             "<circle cx='8' cy='8' r='2' fill='#555'/>"},
        {16, "<path d='M2 3h12M5 6.5h9M5 10h9M2 13.5h12' stroke='#555' stroke-width='1.5'/>"},
        {17, "<path d='M1.5 3.5c2-1 4.5-1 6.5.5v10c-2-1.5-4.5-1.5-6.5-.5zM14.5 3.5c-2-1-4.5-1-6.5.5v10c2-1.5"
             " 4.5-1.5 6.5-.5z' fill='#fff' stroke='#2a7ad5'/>"},
        {18, "<path d='M9 2v12M12 2v12M12 2.5H7.5a3 3 0 000 6H9' fill='none' stroke='#555' stroke-width='1.5'/>"},
        {19, "<path d='M2 3h12M2 7.5h10a2.5 2.5 0 010 5H8' fill='none' stroke='#555' stroke-width='1.5'/>"
             "<path d='M9.5 10.5L7.5 12.5l2 2' fill='none' stroke='#2a7ad5' stroke-width='1.5'/>"
             "<path d='M2 12.5h3' stroke='#555' stroke-width='1.5'/>"},
        {20, "<path d='M3 1.5h6l4 4v9H3z' fill='#fff' stroke='#555'/><path d='M5.5 7.5l5 5M10.5 7.5l-5 5'"
             " stroke='#c0392b' stroke-width='1.8'/>"},
        {21, "<path d='M13 8a5 5 0 11-1.5-3.5' fill='none' stroke='#2a7ad5' stroke-width='2'/>"
             "<path d='M12.5 1v4.5H8' fill='none' stroke='#2a7ad5' stroke-width='2'/>"},
        {22, "<circle cx='6.5' cy='6.5' r='4.5' fill='#fff' stroke='#555' stroke-width='1.5'/>"
             "<path d='M10 10l5 5' stroke='#555' stroke-width='2.5'/><path d='M4 6.5h5M6.5 4v5' stroke='#2a7ad5'"
             " stroke-width='1.5'/>"},
        {23, "<circle cx='6.5' cy='6.5' r='4.5' fill='#fff' stroke='#555' stroke-width='1.5'/>"
             "<path d='M10 10l5 5' stroke='#555' stroke-width='2.5'/><path d='M4 6.5h5' stroke='#2a7ad5'"
             " stroke-width='1.5'/>"},
        {24, "<path d='M2 3h8M2 7h5M2 11h8' stroke='#555' stroke-width='1.5'/><path d='M9 7h6M12.5 4.5L15 7l-2.5 2.5'"
             " fill='none' stroke='#2a7ad5' stroke-width='1.5'/>"},
    };
    // An index without a drawing, -1 among them, gives a valid but empty picture, so callers
    // always receive a document that can be rendered.
    return QStringLiteral("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 16 16'>%1</svg>")
        .arg(QLatin1String(cShapes.value(Index, "")));
}
