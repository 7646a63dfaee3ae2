#pragma once
// The file-type lists of every file dialog, built from one rule so that the
// same extension always carries the same description. Filter text: entries
// "Description|Pattern" joined by "|".

#include "Collections/Quintle_y.h"

class CyFileFilter {
public:
    CyFileFilter() = delete;

    // One entry for a file name or extension with a dot (".xml", "Order.XML"),
    // "*" (all files) or "{EXE}" (executable files); a name without a dot gives
    // an empty entry.
    static QString GetFilter(const QString &FileName);
    // The entries of the names in order, joined by "|".
    static QString GetFilters(const TyArrayOfString &FileNames);

    static QString GetFilter_LoadFromAnyPath();
    static QString GetFilter_Project();
    static QString GetFilter_SchemaChooserDialog(bool AllowDTD, bool AllowRelaxNCSchema);
    static QString GetFilter_Framework();
    static QString GetFilter_XMLCatalogsDialog();
    static QString GetFilter_XSLTransformation_XMLFile();
    static QString GetFilter_XSLTransformation_XSLTStylesheet();
    static QString GetFilter_ImportCSVChooseFileDialog();
    static QString GetFilter_ImportExcelChooseFileDialog();
    static QString GetFilter_ExecutableFiles();
};
