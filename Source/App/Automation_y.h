#pragma once
// The automation object model outside programs drive: Application (validate,
// transform, convert, show, quit), Documents (open, count, the active one,
// one by number, enumeration), Document (its URL, save as, print, close) and
// Dialogs. Every member forwards to the application command object Files;
// nothing here keeps state. A failing member raises with the text the caller
// gets back.

#include "System/Command_xI.h"
#include "System/ScriptObject_y.h"

#include <QPointer>

class TPageW;

class CApplication : public TyScriptObject {
    Q_OBJECT
    Q_PROPERTY(bool Visible READ getVisible WRITE setVisible)
public:
    Q_INVOKABLE void Check_TODO_();
    Q_INVOKABLE void ConvertCSVToXML(const QString &ScenarioName, const QString &CSVPathOrURL,
                                     const QString &OutputPathOrURL);
    Q_INVOKABLE void ConvertExcelToXML(const QString &ScenarioName, const QString &ExcelPathOrURL,
                                       const QString &OutputPathOrURL);
    Q_INVOKABLE void Format_TODO_();
    Q_INVOKABLE void GenerateSampleXML_TODO_();
    Q_INVOKABLE void GenerateSchema_TODO_();
    Q_INVOKABLE void Validate(const QString &XMLPathOrURL);
    Q_INVOKABLE void ValidateAgainstSchema(const QString &XMLPathOrURL, const QString &SchemaPathOrURL);
    Q_INVOKABLE void XSLT(const QString &XSLTPathOrURL, const QString &XMLPathOrURL, const QString &OutputPathOrURL);
    Q_INVOKABLE void Quit();
    Q_INVOKABLE bool getVisible();
    Q_INVOKABLE void setVisible(bool Visible);
};

class CDialogs : public TyScriptObject {
    Q_OBJECT
};

class CDocument : public TyScriptObject {
    Q_OBJECT
    Q_PROPERTY(QString URL READ getURL)
public:
    // A document made without a command object stands for no document: every
    // member fails.
    CDocument() = default;
    explicit CDocument(const Ref<IxFile> &File_);
    ~CDocument() override;

    Q_INVOKABLE void Close();
    Q_INVOKABLE void Print();
    Q_INVOKABLE void Save();
    Q_INVOKABLE void SaveAs(const QString &Path);
    Q_INVOKABLE void SaveAsURL(const QString &URL);
    Q_INVOKABLE QString getURL();

    // The page the document was on when the object was made.
    TPageW *getPage() const;
    // The command object of the open document on Page; none when it is closed.
    static Ref<IxFile> FileOnPage(TPageW *Page);

private:
    // The command object while its page is still open; raises otherwise, so
    // that no call reaches a closed page.
    Ref<IxFile> File();
    Ref<IxFile> _File;
    QPointer<TPageW> _Page;
};

class CDocuments : public TyScriptObject {
    Q_OBJECT
    Q_PROPERTY(Ref<IyDispatch> Active READ getActive)
    Q_PROPERTY(int Count READ getCount)
public:
    Q_INVOKABLE void Open(const QString &Path);
    Q_INVOKABLE void OpenURL(const QString &URL);
    Q_INVOKABLE Ref<IyDispatch> getActive();
    Q_INVOKABLE int getCount();
    // Counts from 0; a number outside the open documents fails the call.
    Q_INVOKABLE Ref<IyDispatch> getItem(int Index);

    Ref<IyScriptObjectIterator> CreateIterator() override;
};

// Walks the documents by number, reading the count afresh at each step, so
// documents closed during the walk end it early.
class CDocumentsIterator : public CyObject, public virtual IyScriptObjectIterator {
public:
    explicit CDocumentsIterator(const Ref<CDocuments> &Documents) : _Documents(Documents) {}
    void Next() override { ++_Index; }
    Ref<IyDispatch> getCurrent() override { return _Documents->getItem(_Index); }
    bool getIsDone() override { return _Index >= _Documents->getCount(); }

private:
    Ref<CDocuments> _Documents;
    int32_t _Index = 0;
};

class IyXMLErrs;
// The text a failure with document errors is reported in: per error
// "where:line:column:reason" (a part the location lacks left out, where as
// the user knows it), the lines joined by CR LF.
QString AutomationErrorLines(const std::vector<Ref<IyXMLErrs>> &Lists);

// Registers the four classes (Application, Dialogs, Document, Documents).
void RegisterAutomationClasses();
