#pragma once
// The grammar manager: the one place where the program gets a grammar. For a
// document's file type, or for a DTD, schema or XML document named by URL, it
// picks the grammar, returns it from its cache, loads it from its grammar
// file in the per-user Syntax folder, or has a grammar builder write that file
// anew. A failed build leaves a short failure file in its place, so it is
// tried once per run. UI thread only: neither the cache nor the files are
// locked.

#include "IO/Path_y.h"
#include "XML/Filetype_y.h"
#include "XML/XMLError_y.h"
#include "XML/XMLErrs_y.h"
#include "XMLSyntax/XMLSyntax_xI.h"

#include <QHash>

#include <ctime>
#include <functional>
#include <map>
#include <vector>

enum class TyXMLSyntaxManagerBuild : uint8_t { smBuildAlways, smBuildIfNeeded, smBuildLearn, smBuildNever };

enum class TyXMLSyntaxManagerSchemaType : uint8_t {
    smInvalid,
    smDTD,
    smRelaxNGSchema,
    smSchematronSchema,
    smXMLSchema
};

using TyXMLSyntaxManagerBuildingEvent = std::function<void(const Ref<IyObject> &Sender, const QString &Message)>;

class IyXMLSyntaxManager : public virtual IyObject {
public:
    // Drops every cached grammar built from the file at URL, and every one
    // that is not valid, with its grammar file; always true.
    virtual bool ClearXMLSyntax(const Ref<IyFiletype> &Filetype, const QString &URL) = 0;
    virtual bool CanOpenXMLSyntax(const Ref<IyFiletype> &Filetype) = 0;
    // Every open answers a grammar object; one that is not valid stands for
    // no grammar. ShowMessages false keeps every box shut.
    virtual Ref<IxXMLSyntax> OpenXMLSyntax(const Ref<IyFiletype> &Filetype, TyXMLSyntaxManagerBuild Build,
                                           bool ShowMessages) = 0;
    virtual Ref<IxXMLSyntax> OpenSchema(const QString &SchemaURL, TyXMLSyntaxManagerBuild Build, bool ShowMessages,
                                        TyXMLSyntaxManagerSchemaType &SchemaType) = 0;
    virtual Ref<IxXMLSyntax> OpenDocument(const QString &URL, const QString &NamespaceURI,
                                          TyXMLSyntaxManagerBuild Build, bool ShowMessages) = 0;
    virtual Ref<IxXMLSyntax> OpenDTD(const QString &SystemID, bool IsExternal, TyXMLSyntaxManagerBuild Build,
                                     bool ShowMessages) = 0;
    virtual Ref<IxXMLSyntax> OpenRelaxNGSchema(const QString &NamespaceURI, const QString &RelaxNGSchemaURL,
                                               TyXMLSyntaxManagerBuild Build, bool ShowMessages) = 0;
    virtual Ref<IxXMLSyntax> OpenXMLSchema(const QString &XMLSchemaURL, TyXMLSyntaxManagerBuild Build,
                                           bool ShowMessages) = 0;
    virtual TyXMLSyntaxManagerBuildingEvent getOnBuilding() = 0;
    virtual void setOnBuilding(const TyXMLSyntaxManagerBuildingEvent &Value) = 0;
};

class CyXMLSyntaxManager;

// The four grammar builders behind one seam, so that a test can record the
// builds. Each writes the grammar file and answers true, or answers false
// with the error (which may stay none); each reports its progress through
// the manager's events.
class IyXMLSyntaxBuilders : public virtual IyObject {
public:
    virtual bool BuildDocument(CyXMLSyntaxManager &Manager, const QString &Version, const QString &URL,
                               const QString &NamespaceURI, const Ref<IyLocalURL> &SynFile, Ref<IyXMLErr> &XMLErr) = 0;
    virtual bool BuildDTD(CyXMLSyntaxManager &Manager, const QString &Version, const QString &SystemID, bool IsExternal,
                          const Ref<IyLocalURL> &SynFile, Ref<IyXMLError> &XMLError) = 0;
    virtual bool BuildRelaxNG(CyXMLSyntaxManager &Manager, const QString &Version, const QString &NamespaceURI,
                              const QString &SchemaURL, const Ref<IyLocalURL> &SynFile, Ref<IyXMLErr> &XMLErr) = 0;
    virtual bool BuildXMLSchema(CyXMLSyntaxManager &Manager, const QString &Version, const QString &URL,
                                const Ref<IyLocalURL> &SynFile, Ref<IyXMLError> &XMLError) = 0;
};

// The program's builders: learned XML files, DTDs, RELAX NG and XML Schema.
class CyXMLSyntaxBuilders : public CyObject, public virtual IyXMLSyntaxBuilders {
public:
    bool BuildDocument(CyXMLSyntaxManager &Manager, const QString &Version, const QString &URL,
                       const QString &NamespaceURI, const Ref<IyLocalURL> &SynFile, Ref<IyXMLErr> &XMLErr) override;
    bool BuildDTD(CyXMLSyntaxManager &Manager, const QString &Version, const QString &SystemID, bool IsExternal,
                  const Ref<IyLocalURL> &SynFile, Ref<IyXMLError> &XMLError) override;
    bool BuildRelaxNG(CyXMLSyntaxManager &Manager, const QString &Version, const QString &NamespaceURI,
                      const QString &SchemaURL, const Ref<IyLocalURL> &SynFile, Ref<IyXMLErr> &XMLErr) override;
    bool BuildXMLSchema(CyXMLSyntaxManager &Manager, const QString &Version, const QString &URL,
                        const Ref<IyLocalURL> &SynFile, Ref<IyXMLError> &XMLError) override;
};

class CyXMLSyntaxManager : public CyObject, public virtual IyXMLSyntaxManager {
public:
    explicit CyXMLSyntaxManager(const Ref<IyXMLSyntaxBuilders> &Builders = New<CyXMLSyntaxBuilders>());

    bool ClearXMLSyntax(const Ref<IyFiletype> &Filetype, const QString &URL) override;
    bool CanOpenXMLSyntax(const Ref<IyFiletype> &Filetype) override;
    Ref<IxXMLSyntax> OpenXMLSyntax(const Ref<IyFiletype> &Filetype, TyXMLSyntaxManagerBuild Build,
                                   bool ShowMessages) override;
    Ref<IxXMLSyntax> OpenSchema(const QString &SchemaURL, TyXMLSyntaxManagerBuild Build, bool ShowMessages,
                                TyXMLSyntaxManagerSchemaType &SchemaType) override;
    Ref<IxXMLSyntax> OpenDocument(const QString &URL, const QString &NamespaceURI, TyXMLSyntaxManagerBuild Build,
                                  bool ShowMessages) override;
    Ref<IxXMLSyntax> OpenDTD(const QString &SystemID, bool IsExternal, TyXMLSyntaxManagerBuild Build,
                             bool ShowMessages) override;
    Ref<IxXMLSyntax> OpenRelaxNGSchema(const QString &NamespaceURI, const QString &RelaxNGSchemaURL,
                                       TyXMLSyntaxManagerBuild Build, bool ShowMessages) override;
    Ref<IxXMLSyntax> OpenXMLSchema(const QString &XMLSchemaURL, TyXMLSyntaxManagerBuild Build,
                                   bool ShowMessages) override;
    TyXMLSyntaxManagerBuildingEvent getOnBuilding() override { return _OnBuilding; }
    void setOnBuilding(const TyXMLSyntaxManagerBuildingEvent &Value) override { _OnBuilding = Value; }

    // The builders' progress, passed on to OnBuilding with the manager as
    // the sender; an event's close sends the text of its open.
    void OpenDocumentEvent(const QString &URL);
    void CloseDocumentEvent(const QString &URL);
    void ProcessDocumentEvent(const QString &URL);
    void OpenDTDEvent(const QString &SystemID);
    void CloseDTDEvent(const QString &SystemID);
    void ProcessDTDEvent(const QString &SystemID, const QString &Name);
    void OpenRelaxNGEvent(const QString &NamespaceURI, const QString &URL);
    void CloseRelaxNGEvent(const QString &NamespaceURI, const QString &URL);
    void ProcessRelaxNGEvent(const QString &NamespaceURI, const QString &URL, const QString &Name);
    void OpenXSDEvent(const QString &NamespaceURI, const QString &URL);
    void CloseXSDEvent(const QString &NamespaceURI, const QString &URL);
    void ProcessXSDEvent(const QString &NamespaceURI, const QString &URL, const QString &Name);

    // The grammar cached under a grammar file URL; none when absent.
    Ref<IxXMLSyntax> getXMLSyntaxList_PRIVATE_ONLY_(const QString &SynFileLocalURL) const;

private:
    // A cached grammar with what its staleness check needs, read once: the
    // local files it was built from and the time of its grammar file.
    struct TyCacheEntry {
        Ref<IxXMLSyntax> XMLSyntax;
        std::vector<QByteArray> LocalSourcePaths;
        timespec SynFileTime{};
    };
    enum class TySource : uint8_t { sDocument, sDTD, sRelaxNG, sXMLSchema };

    Ref<IxXMLSyntax> LoadXMLSyntax_PRIVATE_ONLY_(TyXMLSyntaxManagerBuild Build, const QString &SynFileLocalURL);
    Ref<IxXMLSyntax> LoadXMLSyntaxAfterBuild_PRIVATE_ONLY_(const QString &SynFileLocalURL);
    QString CreateXMLSyntaxSynFileLocalURL_PRIVATE_ONLY_(const QString &URL);
    // The steps every source shares: cache, grammar file, build, messages.
    Ref<IxXMLSyntax> Open(TySource Source, const QString &URL, const QString &NamespaceURI, bool IsExternal,
                          TyXMLSyntaxManagerBuild Build, bool ShowMessages);
    Ref<IxXMLSyntax> OpenBuiltIn(const char *FileName, TyXMLSyntaxManagerBuild Build, bool ShowMessages);
    void Store(const QString &SynFileLocalURL, const Ref<IxXMLSyntax> &XMLSyntax);
    bool IsStale(const TyCacheEntry &Entry) const;
    void Building(const QString &Message);

    Ref<IyXMLSyntaxBuilders> _Builders;
    std::map<QString, TyCacheEntry> _XMLSyntaxList;
    // Source URL to the Syntax folder and grammar file URL made for it.
    QHash<QString, std::pair<QString, QString>> _SynFileLocalURLs;
    TyXMLSyntaxManagerBuildingEvent _OnBuilding;
};

// The process-wide manager, made on first use.
Ref<IyXMLSyntaxManager> XMLSyntaxManager();

// A grammar that is no grammar: no document, not valid, finds nothing.
Ref<IxXMLSyntax> EmptyXMLSyntax();

// The URL under which the program's own schema of that file name is named
// (its copy ships in Frameworks).
QString BuiltInSchemaURL(const QString &FileName);
