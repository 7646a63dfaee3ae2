#pragma once
// The code page of the user's keyboard: here the code page of the user's
// locale (its charset), UTF-8 giving 65001.

#include "IO/Encoding_y.h"

struct CyCodePage {
    static Cardinal GetKeyboardCodePage();
    // The table's entry; raises when the table has no such code page.
    static Ref<IyEncoding> GetKeyboardEncoding();
};
