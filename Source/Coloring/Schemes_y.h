#pragma once
// Colour schemes: one XML file per scheme in the program's "Settings/Themes"
// folder, named after the file without its extension. The list is made once,
// sorted by the ordinal order of the names, and never rebuilt. A file that
// does not load and validate as a scheme is left out of the list, so the
// themes menu never offers a scheme that would fail to activate.

#include "Collections/Quintle_y.h"
#include "IO/Path_y.h"

#include <vector>

class IyScheme : public virtual IyObject {
public:
    virtual QString getName() = 0;
    virtual Ref<IyLocalURL> getLocalURL() = 0;
};

class IySchemes : public virtual IyObject {
public:
    // True and the index of the scheme named Name (case-sensitive); false and
    // the index where it would be inserted.
    virtual bool Find(const QString &Name, int32_t &Where) = 0;
    virtual int32_t getCount() = 0;
    virtual Ref<IyScheme> getSchemes(int32_t Index) = 0;
    // The scheme "Tarnwick Light"; null when the folder lacks it.
    virtual Ref<IyScheme> getDefaultScheme() = 0;
};

class CyScheme : public CyObject, public virtual IyScheme {
public:
    explicit CyScheme(const Ref<IyLocalURL> &LocalURL);
    // A probe for lookups by name: the file Name in the program's themes folder.
    explicit CyScheme(const QString &Name);

    QString getName() override { return _Name; }
    Ref<IyLocalURL> getLocalURL() override { return _LocalURL; }
    Int64 CompareToObject(const Ref<IyObject> &O) override;

private:
    Ref<IyLocalURL> _LocalURL;
    // Taken from the URL once.
    QString _Name;
};

class CySchemes : public CyObject, public virtual IySchemes {
public:
    // The schemes of the program's themes folder.
    CySchemes();
    // The schemes of a folder named "Themes" (its schema comes from the
    // program's themes folder all the same).
    explicit CySchemes(const QString &ThemesFolderPath);

    bool Find(const QString &Name, int32_t &Where) override;
    int32_t getCount() override { return int32_t(_Schemes.size()); }
    Ref<IyScheme> getSchemes(int32_t Index) override;
    Ref<IyScheme> getDefaultScheme() override;

    // True when the file loads and validates as a scheme; never raises.
    static bool IsValidSchemeFile(const QString &Path);

private:
    void Insert(const Ref<IyScheme> &Scheme);

    std::vector<Ref<IyScheme>> _Schemes;
};

// The name of the default scheme.
QString DefaultSchemeName();

// The process-wide list, made on first use; Made tells whether this call
// made it (every file in it was checked just now).
Ref<IySchemes> Schemes();
Ref<IySchemes> Schemes(bool &Made);
// The process-wide list when it was made already; null otherwise.
Ref<IySchemes> SchemesIfMade();
// The scheme Name of the program's themes folder (or of ThemesFolderPath)
// as the folder's list would hold it, without listing the folder: null when
// the list would lack it (no such file, or it does not validate). The file
// is checked at each call.
Ref<IyScheme> FindSchemeFile(const QString &Name);
Ref<IyScheme> FindSchemeFile(const QString &ThemesFolderPath, const QString &Name);
// Drops the process-wide list; for tests and the module list's shutdown.
void ReleaseSchemes();
