#pragma once
// The settings store: every configuration lives in an XML settings file with
// a factory copy in the program's Settings folder and a working copy that
// belongs to the user (per-user Settings folder) or to the current project
// (the project's data folder). Open hands out one block per relative URL:
// the working document, read and changed in place through XPaths with the
// prefix TN, and the factory document for defaults. SaveAll writes the
// working copies back.
//
// The store also holds the current project: its file (".tnprj", an empty
// file), its type and the data folder beside it ("Books.tnprj" keeps its
// settings in "Books.Tarnwick Project/").
//
// A working copy that exists but cannot be used (unreadable, not well-formed,
// invalid, not mergeable) is moved aside to "<name>.invalid-<date>" and the
// user is told once with a warning box; the block then holds the factory
// copy. When it cannot be moved aside it is never overwritten.
//
// Used on the UI thread only.

#include "Collections/Fast/FastMap_y.h"
#include "DOM/MSXML/DOM.h"
#include "IO/Path_y.h"
#include "IO/URL_y.h"

#include <QHash>

#include <functional>
#include <mutex>

enum class TyProjectType : uint8_t { ptProject, ptProjectNil, ptProjectUntitled };

class IySettingsBlock : public virtual IyObject {
public:
    // The single node the XPath selects in the working document, or in the
    // factory document. A missing node shows the fatal message and ends the
    // process (see SetSettingsFatalStopHook).
    virtual Ref<IyDOMNode> Open(const QString &XPath) = 0;
    virtual Ref<IyDOMNode> OpenFactory(const QString &XPath) = 0;
    // Changes whenever the working document changes (DOMDocumentStamp); 0
    // when there is none.
    virtual uint64_t getStamp() = 0;
    // Writes the working copy when its file exists or it differs from the
    // factory copy; per-user files only when ProjectOnly is false. Never
    // raises; a file that cannot be written keeps its content.
    virtual void Save(bool ProjectOnly, const Ref<IyURL> &ProjectDataFolderURL) = 0;
    virtual bool GetDefaultSettingAsBoolean(const QString &XPath) = 0;
    virtual int32_t GetDefaultSettingAsInteger(const QString &XPath) = 0;
    virtual QString GetDefaultSettingAsString(const QString &XPath) = 0;
};

class IySettings : public virtual IyObject {
public:
    // Creates an empty project file (extension exactly ".tnprj", not there
    // yet), makes it current and writes the project's settings into its data
    // folder. False with Error "Cannot create project: %s." otherwise.
    virtual bool CreateProject(const Ref<IyURL> &ProjectURL, QString &Error) = 0;
    virtual bool NewProject() = 0;
    virtual bool OpenExistingProject(const Ref<IyURL> &ProjectURL, QString &Error) = 0;
    virtual bool OpenProject(const Ref<IyURL> &ProjectURL, bool NewProject, QString &Error) = 0;
    virtual bool SaveProjectAs(const Ref<IyURL> &ProjectURL, QString &Error) = 0;
    virtual bool CloseProject() = 0;
    // Raises "Cannot open settings." for an empty relative URL.
    virtual Ref<IySettingsBlock> Open(const QString &RelativeURL, bool Reset) = 0;
    virtual void SaveAll(bool ProjectOnly) = 0;
    virtual void SaveAll(bool ProjectOnly, const Ref<IyURL> &ProjectFolderURL) = 0;
    virtual bool CanMerge(const QString &RelativeURL) = 0;
    virtual bool IsPartOfProject(const QString &RelativeURL) = 0;
    virtual Ref<IyPath> getProjectPath() = 0;
    virtual Ref<IyURL> getProjectURL() = 0;
    virtual Ref<IyURL> getProjectDataFolderURL() = 0;
    virtual QString getProjectName() = 0;
    virtual TyProjectType getProjectType() = 0;
};

class CySettingsBlock : public CyObject, public virtual IySettingsBlock {
public:
    // Made by CySettings::Open only.
    CySettingsBlock(const Ref<IyURL> &ProjectDataFolderURL, const QString &RelativeURL, bool Reset);

    Ref<IyDOMNode> Open(const QString &XPath) override;
    Ref<IyDOMNode> OpenFactory(const QString &XPath) override;
    uint64_t getStamp() override { return DOMDocumentStamp(_XMLDOMDocument); }
    void Save(bool ProjectOnly, const Ref<IyURL> &ProjectDataFolderURL) override;
    bool GetDefaultSettingAsBoolean(const QString &XPath) override;
    int32_t GetDefaultSettingAsInteger(const QString &XPath) override;
    QString GetDefaultSettingAsString(const QString &XPath) override;

private:
    void SetAside(const QString &Path, const std::exception &E);

    QString _RelativeURL;
    Ref<IyDOMDocument> _XMLDOMDocument;
    Ref<IyDOMDocument> _XMLDOMDocumentFactory;
    // The nodes found by Open, each with the document's stamp at the query:
    // menus and actions ask for the same nodes at every idle pass, and an
    // XPath query each time costs a key its latency. Any change of the
    // document gives it a new stamp, which asks again.
    struct TyFound {
        uint64_t Stamp = 0;
        Ref<IyDOMNode> Node;
    };
    std::mutex _FoundLock;
    QHash<QString, TyFound> _Found;
    // The unusable working copy could not be moved aside: never write over it.
    bool _KeepWorkingCopy = false;
    // The keys of the passwords the file held when it was read or last
    // written: a password gone since then leaves the secret store too.
    QStringList _PasswordKeys;
};

class CySettings : public CyObject, public virtual IySettings {
public:
    CySettings();

    bool CreateProject(const Ref<IyURL> &ProjectURL, QString &Error) override;
    bool NewProject() override;
    bool OpenExistingProject(const Ref<IyURL> &ProjectURL, QString &Error) override;
    bool OpenProject(const Ref<IyURL> &ProjectURL, bool NewProject, QString &Error) override;
    bool SaveProjectAs(const Ref<IyURL> &ProjectURL, QString &Error) final;
    bool CloseProject() final;
    Ref<IySettingsBlock> Open(const QString &RelativeURL, bool Reset) override;
    void SaveAll(bool ProjectOnly) override;
    void SaveAll(bool ProjectOnly, const Ref<IyURL> &ProjectFolderURL) override;
    bool CanMerge(const QString &RelativeURL) override;
    bool IsPartOfProject(const QString &RelativeURL) override;
    Ref<IyPath> getProjectPath() override;
    Ref<IyURL> getProjectURL() override { return _ProjectURL; }
    Ref<IyURL> getProjectDataFolderURL() override;
    QString getProjectName() override;
    TyProjectType getProjectType() override { return _ProjectType; }

    static bool IsPartOfProjectName(const QString &RelativeURL);
    static bool CanMergeName(const QString &RelativeURL);

private:
    TyProjectType _ProjectType = TyProjectType::ptProjectNil;
    Ref<IyURL> _ProjectURL;
    // getProjectDataFolderURL's answer, and the project it was made for.
    Ref<IyURL> _ProjectDataFolderURL;
    Ref<IyURL> _ProjectDataFolderOf;
    TyProjectType _ProjectDataFolderType = TyProjectType::ptProjectNil;
    Ref<IyFastObjectMap<IySettingsBlock>> _SettingsBlocks;
};

// The process-wide store, made on first use.
Ref<IySettings> Settings();

// Called after the fatal message of a missing settings node and before the
// process ends, so that unsaved documents are kept: the recovery module sets
// it to write their recovery copies (and clears it with nullptr). A failure
// inside is dropped, and a second missing node on the way ends at once.
using TySettingsHook = std::function<void()>;
void SetSettingsFatalStopHook(TySettingsHook Hook);
// Asks every window to write its state into the settings before a project's
// settings are saved (CreateProject, CloseProject); the window manager sets it.
void SetSettingsWriteAllWindowsHook(TySettingsHook Hook);
