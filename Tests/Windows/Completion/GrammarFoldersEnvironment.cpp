// Completion reads the grammars and the registry of XPath-valued attributes
// as the program does: the same folders as the colouring tests give them,
// set once for the whole binary, so no test takes them from the next.
#include "../../Syntax/GrammarFoldersEnvironment.cpp"
