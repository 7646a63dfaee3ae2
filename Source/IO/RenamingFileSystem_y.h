#pragma once
// A back end whose server renames a file in one step of its own (SFTP,
// WebDAV's MOVE, FTP's RNFR and RNTO): a save there writes the new text
// under a temporary name beside the file and renames it into the file's
// place once it is whole, so a save cut off half-way leaves the old file
// as it was.

#include "IO/URL_y.h"

class IyRenamingFileSystem : public virtual IyObject {
public:
    // Whether a save may put a new file in the place of the existing file
    // URL: not where its name is a link, which a rename would replace by a
    // file of its own instead of writing where it leads.
    virtual bool getCanReplaceFile(const Ref<IyURL> &URL) = 0;
    // Gives the file New the attributes of the file Old that the server
    // keeps and a new file would not get by itself (the mode bits of an
    // SFTP file); nothing where the server keeps none. Both exist.
    virtual void KeepFileAttributes(const Ref<IyURL> &Old, const Ref<IyURL> &New) = 0;
};
