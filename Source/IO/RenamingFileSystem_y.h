#pragma once
// A back end whose server renames a file in one step of its own (SFTP,
// WebDAV's MOVE, FTP's RNFR and RNTO): a save there writes the new text
// under a temporary name beside the file and renames it into the file's
// place once it is whole, so a save cut off half-way leaves the old file
// as it was.

#include "IO/Streams_y.h"
#include "IO/URL_y.h"

#include <cstdint>
#include <optional>

// What getCanReplaceFile read of a file a save may replace, which the save
// hands on to ReplaceFile and KeepFileAttributes, so that the server is not
// asked again: the mode bits of an SFTP file; nothing where the server keeps
// none.
struct TyReplaceableFile {
    std::optional<uint32_t> Mode;
};

class IyRenamingFileSystem : public virtual IyObject {
public:
    // Whether a save may put a new file in the place of URL: an existing
    // file (no folder), and not where its name is a link, which a rename
    // would replace by a file of its own instead of writing where it leads.
    // One question to the server where it can answer all of that at once;
    // empty where it may not.
    virtual std::optional<TyReplaceableFile> getCanReplaceFile(const Ref<IyURL> &URL) = 0;
    // Gives the file New the attributes of the file Old that the server
    // keeps and a new file would not get by itself (the mode bits of an
    // SFTP file), those Seen holds, else read of Old; nothing where the
    // server keeps none. Both exist.
    virtual void KeepFileAttributes(const Ref<IyURL> &Old, const TyReplaceableFile &Seen, const Ref<IyURL> &New) = 0;
    // The file URL made for writing only where no file of that name exists,
    // raising where one does or it cannot be made; null where the server
    // cannot make a file on that condition.
    virtual Ref<IyOutputStream> OpenNewOutputStream(const Ref<IyURL> &URL) = 0;
    // The file From renamed to To, which does not exist, where the caller
    // knows both kinds already: nothing is asked before the rename.
    virtual void RenameFile(const Ref<IyURL> &From, const Ref<IyURL> &To) = 0;
    // The file From, given what KeepFileAttributes(To, Seen, From) would
    // give it, put in the place of the existing file To in one step, where
    // the server can: To is never missing meanwhile, and stays as it was
    // where the rename fails (which raises). False, with nothing renamed,
    // where the server cannot. Seen is what getCanReplaceFile read of To.
    virtual bool ReplaceFile(const Ref<IyURL> &From, const Ref<IyURL> &To, const TyReplaceableFile &Seen) = 0;
};
