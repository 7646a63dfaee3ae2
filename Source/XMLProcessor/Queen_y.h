#pragma once
// The stored XML and XSLT transformation scenarios and the queen stylesheet.
// Both tables live in "Scenarios.xml" and have eight columns: XSLT URL, XML
// URL, parameters, save output, save output URL, open output in browser, in
// editor, in the Output view. The XML table is keyed on the XML URL, the
// XSLT table on the XSLT URL; keys are compared ordinally, with case.
//
// The queen of a stylesheet file is the XSLT scenario whose stylesheet tree
// reaches the file at the greatest depth (the first row on a tie), so a
// module is validated, run and completed as the main stylesheet that pulls
// it in. Answers are cached per URL (a missing queen too) until the next
// clear, under one lock taken before the redirector's and the experts'.
//
// The tables belong to the UI: the layer that owns them installs a provider
// (SetScenarioTablesProvider), read on the installing thread, which keeps a
// snapshot of the rows for every other thread. Reading a table is costly (its
// settings schema is loaded), so a table is read when first needed and again
// only when the provider's stamp says its settings changed. Without a
// provider there are no scenarios.

#include "Collections/StringDictionary_y.h"
#include "XML/XMLInputData_y.h"
#include "XMLProcessor/XSLTParameters_y.h"

#include <array>
#include <cstdint>
#include <functional>

class IyXSLTScenario : public virtual IyObject {
public:
    virtual QString getXSLTURL() = 0;
    virtual QString getXMLURL() = 0;
    virtual QString getParameters() = 0;
    virtual QString getSaveOutput() = 0;
    virtual QString getSaveOutputURL() = 0;
    virtual QString getOpenOutputInBrowser() = 0;
    virtual QString getOpenOutputInEditor() = 0;
    virtual QString getOpenOutputInOutputView() = 0;
};

class IyXMLScenario : public virtual IyXSLTScenario {};

using TyScenarioRow = std::array<QString, 8>;

// A snapshot of one row; it does not follow later changes of the table.
class CyScenarioRecord : public CyObject, public virtual IyXSLTScenario {
public:
    explicit CyScenarioRecord(const TyScenarioRow &Row);
    QString getXSLTURL() override { return _xslt_url; }
    QString getXMLURL() override { return _xml_url; }
    QString getParameters() override { return _parameters; }
    QString getSaveOutput() override { return _save_output; }
    QString getSaveOutputURL() override { return _save_output_url; }
    QString getOpenOutputInBrowser() override { return _open_output_in_browser; }
    QString getOpenOutputInEditor() override { return _open_output_in_editor; }
    QString getOpenOutputInOutputView() override { return _open_output_in_output_view; }

private:
    QString _xslt_url, _xml_url, _parameters, _save_output, _save_output_url, _open_output_in_browser,
        _open_output_in_editor, _open_output_in_output_view;
};

// Row Where of the XSLT table (of the XML table); raises for a row that is
// not there.
class CyXSLTScenario : public CyScenarioRecord {
public:
    explicit CyXSLTScenario(int32_t Where);
    explicit CyXSLTScenario(const TyScenarioRow &Row) : CyScenarioRecord(Row) {}
};

class CyXMLScenario : public CyScenarioRecord, public virtual IyXMLScenario {
public:
    explicit CyXMLScenario(int32_t Where);
    explicit CyXMLScenario(const TyScenarioRow &Row) : CyScenarioRecord(Row) {}
};

// The live tables as dictionaries (XML keyed on column 1, XSLT on column 0);
// a member left empty, or one that answers null, means no table. Stamp
// changes whenever the tables' settings change; without it, or while it
// answers 0, every read on the provider's thread reads the tables afresh.
struct TyScenarioTablesProvider {
    std::function<Ref<IyStringDictionary>()> XMLScenarios;
    std::function<Ref<IyStringDictionary>()> XSLTScenarios;
    std::function<uint64_t()> Stamp;
};
void SetScenarioTablesProvider(TyScenarioTablesProvider Provider);

// Both write the UI's table; call them on the provider's thread.
void AddXMLScenario(const QString &XSLTURL, const QString &XMLURL, const QString &Parameters, const QString &SaveOutput,
                    const QString &SaveOutputURL, const QString &OpenOutputInBrowser, const QString &OpenOutputInEditor,
                    const QString &OpenOutputInOutputView);
void AddXSLTScenario(const QString &XSLTURL, const QString &XMLURL, const QString &Parameters,
                     const QString &SaveOutput, const QString &SaveOutputURL, const QString &OpenOutputInBrowser,
                     const QString &OpenOutputInEditor, const QString &OpenOutputInOutputView);

// The XML scenario whose XML URL is URL's text exactly; null when none.
Ref<IyXMLScenario> GetXMLScenario(const Ref<IyURL> &URL);
Ref<IyXMLScenario> GetXMLScenarioForSetup(const Ref<IyURL> &URL);
Ref<IyXMLScenario> GetXMLScenarioForTransform(const Ref<IyURL> &URL);

// The queen of URL, or null. An invalid stored stylesheet URL raises "The URL
// is not valid (%s)." and caches nothing.
Ref<IyXSLTScenario> GetQueenXSLTScenario(const Ref<IyURL> &URL);
Ref<IyXSLTScenario> GetQueenXSLTScenarioForSetup(const Ref<IyURL> &URL);
Ref<IyXSLTScenario> GetQueenXSLTScenarioForTransform(const Ref<IyURL> &URL);
// Empties the cache; on the provider's thread it also renews the snapshot
// (reading only the tables whose settings changed since their last read).
void ClearQueenXSLTScenarioCache();
// Empties the cache only: the tables are read when next needed. For an
// editor shown while its document still loads, whose checks wait for the
// load's end.
void ForgetQueenXSLTScenarios();

// The input of a run for the stylesheet file URL: the queen's stylesheet (URL
// itself without a queen) and the queen's parameter values that its tree
// still declares, are not static and differ from the default; XMLInputDataOK
// says whether the queen names an XML document.
void OpenQueenXSLTInputData(const Ref<IyURL> &URL, Ref<IyXMLInputData> &XSLTInputData,
                            Ref<IyXSLTParameters> &XSLTParameters, bool &XMLInputDataOK);
// The same, and the queen's XML document (null when it names none).
void OpenQueenXSLTAndXMLInputData(const Ref<IyURL> &URL, Ref<IyXMLInputData> &XSLTInputData,
                                  Ref<IyXSLTParameters> &XSLTParameters, Ref<IyXMLInputData> &XMLInputData);
// OpenQueenXSLTInputData for the URL of XMLInputData's file type.
void OpenQueenXSLTInputDataForXMLInputData(const Ref<IyXMLInputData> &XMLInputData, Ref<IyXMLInputData> &XSLTInputData,
                                           Ref<IyXSLTParameters> &XSLTParameters, bool &XMLInputDataOK);

// After Save As: renames the key OldURLText of Table to NewURLText, then
// writes NewURLText into column OtherURLColumn of every row holding
// OldURLText there.
void RenameScenarioURL(const Ref<IyStringDictionary> &Table, int32_t OtherURLColumn, const QString &OldURLText,
                       const QString &NewURLText);

// Removes the rows of Table whose key (in column KeyColumn) can never serve
// again: no URL at all, or a local file that no longer exists. Rows of other
// URLs stay (a server that is away now may be back later).
void RemoveStaleScenarios(const Ref<IyStringDictionary> &Table, int32_t KeyColumn);

// Called when the command layer starts renaming a document in a table.
void NotifyXMLScenariosUpdated();
void NotifyXSLTScenariosUpdated();
