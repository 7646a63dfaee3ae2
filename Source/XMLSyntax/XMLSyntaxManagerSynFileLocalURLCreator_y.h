#pragma once
// The name of a grammar file: the source URL (without user name and password)
// encoded into one file name in the flat per-user Syntax folder. Characters a
// file name cannot hold, and every "_", become "_" plus hexadecimal codes plus
// "_", so the same source always gives the same file and different sources
// different files. Letter case is kept: two sources that differ in case are
// two grammars.

#include "IO/Path_y.h"
#include "IO/URL_y.h"

class IyXMLSyntaxManagerSynFileLocalURLCreator : public virtual IyObject {
public:
    // The folder URL ends with "/"; the result is the folder URL, the encoded
    // name and ".syn".
    virtual Ref<IyLocalURL> GetSynFileLocalURL(const Ref<IyLocalURL> &SynFolderLocalURL, const Ref<IyURL> &URL) = 0;
};

class CyXMLSyntaxManagerSynFileLocalURLCreator : public CyObject,
                                                 public virtual IyXMLSyntaxManagerSynFileLocalURLCreator {
public:
    Ref<IyLocalURL> GetSynFileLocalURL(const Ref<IyLocalURL> &SynFolderLocalURL, const Ref<IyURL> &URL) override;
    // The encoded file name, escaped for use in a URL. A name whose file on
    // disk (with ".syn") would pass the 255-byte limit of Linux file systems
    // keeps a readable head and ends with "__" and a hash of the whole
    // encoded name; "__" never occurs in a name that fits, so the two kinds
    // cannot meet.
    virtual QString ConvertURLToFileNameExt(const QString &URL);
};

Ref<IyXMLSyntaxManagerSynFileLocalURLCreator> XMLSyntaxManagerSynFileLocalURLCreator();
