#pragma once
// The active project (opened again at the next start without a project
// option) and the recent projects, newest first, kept per user in
// "Projects/Active.txt" and "Projects/Recent.txt": UTF-16LE without a
// byte-order mark, each URL followed by CR LF. A caller brackets its work with
// Enter, which takes the instances' shared lock and reads both files, and
// Leave, which writes both back, forgets them and releases the lock. A list
// whose file exists but cannot be read is never written back (it would lose
// its entries); that and a failed write are each shown once in a warning box
// naming the file and the system's reason.

#include "Collections/Fast/FastList_y.h"
#include "IO/Path_y.h"
#include "System/ApplicationCounter_y.h"

#include <optional>

class IyProjects : public virtual IyObject {
public:
    virtual void Enter() = 0;
    virtual void Leave() = 0;
    // Moves URL to the front (it is never listed twice).
    virtual void AddRecentProjectURL(const Ref<IyURL> &URL) = 0;
    // Empties the recent list; the active project stays.
    virtual void Clear() = 0;
    // The active project when exactly one is recorded, else null.
    virtual Ref<IyURL> getActiveProjectURL() = 0;
    virtual void setActiveProjectURL(const Ref<IyURL> &ActiveProjectURL) = 0;
    // The newest recent project as a local path; null when there is none or
    // it is not a local file.
    virtual Ref<IyPath> getMostRecentProjectPath() = 0;
    virtual Ref<IyURL> getMostRecentProjectURL() = 0;
    virtual int32_t getCount() = 0;
    // 0 is the newest.
    virtual Ref<IyURL> getProjects(int32_t Index) = 0;
};

class CyProjects : public CyObject, public virtual IyProjects {
public:
    using TyURLs = Ref<IyFastObjectList<IyURL>>;

    // Counter gives the shared lock of the instances.
    explicit CyProjects(const Ref<IyApplicationCounter> &Counter);

    void Enter() override;
    void Leave() override;
    void AddRecentProjectURL(const Ref<IyURL> &URL) override;
    void Clear() override;
    Ref<IyURL> getActiveProjectURL() override;
    void setActiveProjectURL(const Ref<IyURL> &ActiveProjectURL) override;
    Ref<IyPath> getMostRecentProjectPath() override;
    Ref<IyURL> getMostRecentProjectURL() override;
    int32_t getCount() override;
    Ref<IyURL> getProjects(int32_t Index) override;

    // One list from one file: a missing file is an empty list; a line that is
    // no valid URL is skipped, and so is text after the last CR LF. A file
    // that exists but cannot be read gives an empty list, false and the
    // system's reason in Reason. Never raises.
    // FileBytes, when given, receives the file's bytes as read (none when
    // there is no file or it cannot be read).
    static bool ReadProjectURLs(TyURLs &URLs, const Ref<IyLocalURL> &LocalURL, QString *Reason = nullptr,
                                std::optional<QByteArray> *FileBytes = nullptr);
    // One list to one file, replaced atomically; a failed write leaves the old
    // file whole and answers false with the reason. URLs becomes null. Never
    // raises.
    static bool WriteProjectURLs(TyURLs &URLs, const Ref<IyLocalURL> &LocalURL, QString *Reason = nullptr);

private:
    struct TyListFile {
        QString Name;
        bool Readable = true;
        // Each fault is said once until the file works again.
        bool ReadReported = false;
        bool WriteReported = false;
        // The bytes read at the bracket's start: a list that would write the
        // same bytes is not written again (menus open the bracket on every
        // update).
        std::optional<QByteArray> ReadBytes = std::nullopt;
    };

    void CheckInside();
    void Read(TyURLs &URLs, TyListFile &File);
    void Write(TyURLs &URLs, TyListFile &File);

    Ref<IyApplicationCounter> _Counter;
    TyURLs _ActiveProjectURLs;
    TyURLs _RecentProjectURLs;
    TyListFile _ActiveFile{QStringLiteral("Active.txt")};
    TyListFile _RecentFile{QStringLiteral("Recent.txt")};
    // Brackets nest: only the outermost one reads and writes the files.
    int32_t _Depth = 0;
};

// The process-wide instance, made on first call (over ApplicationCounter).
Ref<IyProjects> Projects();

// What tells the two lists' files as they are now apart from any earlier
// state: each one's presence, file number, size and modification time. A
// write of this process or another (files are replaced whole) changes it.
// Opens no file and takes no lock: a caller that shows the lists reads them
// again only when it changed. Empty when the folder cannot be made (nothing
// known: read them).
QByteArray ProjectsFilesStamp();
