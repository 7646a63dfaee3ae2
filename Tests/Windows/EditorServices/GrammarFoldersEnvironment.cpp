// The tooltips and the XPath links read the grammars and the registry of
// XPath-valued attributes as the program does: the same folders as the
// colouring tests give them.
#include "../../Syntax/GrammarFoldersEnvironment.cpp"
