#include "XMLProcessor/Queen_y.h"

#include "Collections/Fast/FastAssoc_y.h"
#include "Collections/ResourceStrings_y.h"
#include "IO/FileSystemShell_y.h"
#include "XML/Redirector_y.h"
#include "XMLProcessor/XSLTExpert_y.h"
#include "XMLProcessor/XSLTStylesheetCollector_y.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <mutex>
#include <thread>
#include <vector>

namespace {

const ResourceString SScenarioRowMissing("Queen_y", "The scenario row %s is missing.");

using TyRows = std::vector<TyScenarioRow>;

// The rows last read of one table, and the provider's stamp at that read.
struct TySnapshot {
    TyRows Rows;
    bool Read = false;
    uint64_t Stamp = 0;
};

// The provider, the thread it belongs to, and the rows last read there.
struct TyTables {
    std::mutex Lock;
    TyScenarioTablesProvider Provider;
    std::thread::id Owner;
    QThread *OwnerThread = nullptr;
    TySnapshot XML, XSLT;
    // A read asked of the provider's thread by another thread, not yet done.
    bool ReadAsked = false;
    TySnapshot &Of(bool IsXML) { return IsXML ? XML : XSLT; }
};

TyTables &Tables() {
    static TyTables tables;
    return tables;
}

TyRows RowsOf(const Ref<IyStringDictionary> &Table) {
    TyRows rows;
    if (!Table)
        return rows;
    const int32_t count = Table->getCount0();
    // An empty table has no columns to ask for (asking reads its schema).
    const int32_t columns = count > 0 ? std::min<int32_t>(Table->getCount1(), 8) : 0;
    rows.reserve(size_t(count));
    for (int32_t r = 0; r < count; ++r) {
        TyScenarioRow row;
        for (int32_t c = 0; c < columns; ++c)
            row[size_t(c)] = Table->getValues(r, c);
        rows.push_back(row);
    }
    return rows;
}

// The live table, on the provider's thread only; null elsewhere or without one.
Ref<IyStringDictionary> LiveTable(bool XML) {
    std::function<Ref<IyStringDictionary>()> read;
    {
        TyTables &t = Tables();
        std::lock_guard lock(t.Lock);
        if (t.Owner != std::this_thread::get_id())
            return nullptr;
        read = XML ? t.Provider.XMLScenarios : t.Provider.XSLTScenarios;
    }
    return read ? read() : nullptr;
}

TyRows Rows(bool XML, bool *Read = nullptr);

// A thread that finds a table never read asks the provider's thread to read
// both, once, so that its later questions find them.
void AskForRead(TyTables &T) {
    if (T.ReadAsked || !T.OwnerThread)
        return;
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || app->thread() != T.OwnerThread)
        return;
    T.ReadAsked = true;
    QMetaObject::invokeMethod(
        app,
        [] {
            Rows(true);
            Rows(false);
        },
        Qt::QueuedConnection);
}

// The rows of a table: on the provider's thread read when not read yet or
// when the stamp moved (and kept for the others), the last snapshot on any
// other thread. Read tells whether the answer comes from a read table.
TyRows Rows(bool XML, bool *Read) {
    TyTables &t = Tables();
    std::function<uint64_t()> stamp;
    {
        std::lock_guard lock(t.Lock);
        const TySnapshot &snapshot = t.Of(XML);
        if (!(XML ? t.Provider.XMLScenarios : t.Provider.XSLTScenarios)) {
            if (Read)
                *Read = true;
            return snapshot.Rows;
        }
        if (t.Owner != std::this_thread::get_id()) {
            if (Read)
                *Read = snapshot.Read;
            if (!snapshot.Read)
                AskForRead(t);
            return snapshot.Rows;
        }
        stamp = t.Provider.Stamp;
    }
    const uint64_t now = stamp ? stamp() : 0;
    {
        std::lock_guard lock(t.Lock);
        const TySnapshot &snapshot = t.Of(XML);
        if (snapshot.Read && now != 0 && snapshot.Stamp == now) {
            if (Read)
                *Read = true;
            return snapshot.Rows;
        }
    }
    TyRows rows = RowsOf(LiveTable(XML));
    std::lock_guard lock(t.Lock);
    t.Of(XML) = {rows, true, now};
    if (t.XML.Read && t.XSLT.Read)
        t.ReadAsked = false;
    if (Read)
        *Read = true;
    return rows;
}

TyScenarioRow RowAt(bool XML, int32_t Where) {
    const TyRows rows = Rows(XML);
    if (Where < 0 || size_t(Where) >= rows.size())
        throw QuintleException(SScenarioRowMissing.get(), {QString::number(Where)});
    return rows[size_t(Where)];
}

void AddScenario(bool XML, const TyArrayOfString &Row) {
    if (const Ref<IyStringDictionary> table = LiveTable(XML)) {
        table->Insert(Row);
        {
            TyTables &t = Tables();
            std::lock_guard lock(t.Lock);
            t.Of(XML).Read = false;
        }
        Rows(XML);
    }
}

// The queen cache and its lock; a null value records "no queen".
struct TyQueen {
    std::mutex Lock;
    Ref<IyFastObjectAssoc<IyURL, IyXSLTScenario>> Cache = New<CyFastObjectAssoc<IyURL, IyXSLTScenario>>();
};

TyQueen &Queen() {
    static TyQueen queen;
    return queen;
}

} // namespace

CyScenarioRecord::CyScenarioRecord(const TyScenarioRow &Row)
    : _xslt_url(Row[0]), _xml_url(Row[1]), _parameters(Row[2]), _save_output(Row[3]), _save_output_url(Row[4]),
      _open_output_in_browser(Row[5]), _open_output_in_editor(Row[6]), _open_output_in_output_view(Row[7]) {}

CyXSLTScenario::CyXSLTScenario(int32_t Where) : CyScenarioRecord(RowAt(false, Where)) {}

CyXMLScenario::CyXMLScenario(int32_t Where) : CyScenarioRecord(RowAt(true, Where)) {}

void SetScenarioTablesProvider(TyScenarioTablesProvider Provider) {
    TyTables &t = Tables();
    std::lock_guard lock(t.Lock);
    t.Provider = std::move(Provider);
    t.Owner = std::this_thread::get_id();
    t.OwnerThread = QThread::currentThread();
    t.XML = {};
    t.XSLT = {};
    t.ReadAsked = false;
}

void AddXMLScenario(const QString &XSLTURL, const QString &XMLURL, const QString &Parameters, const QString &SaveOutput,
                    const QString &SaveOutputURL, const QString &OpenOutputInBrowser, const QString &OpenOutputInEditor,
                    const QString &OpenOutputInOutputView) {
    AddScenario(true, {XSLTURL, XMLURL, Parameters, SaveOutput, SaveOutputURL, OpenOutputInBrowser, OpenOutputInEditor,
                       OpenOutputInOutputView});
}

void AddXSLTScenario(const QString &XSLTURL, const QString &XMLURL, const QString &Parameters,
                     const QString &SaveOutput, const QString &SaveOutputURL, const QString &OpenOutputInBrowser,
                     const QString &OpenOutputInEditor, const QString &OpenOutputInOutputView) {
    AddScenario(false, {XSLTURL, XMLURL, Parameters, SaveOutput, SaveOutputURL, OpenOutputInBrowser, OpenOutputInEditor,
                        OpenOutputInOutputView});
}

Ref<IyXMLScenario> GetXMLScenario(const Ref<IyURL> &URL) {
    const QString key = URL->getToStr();
    for (const TyScenarioRow &row : Rows(true))
        if (row[1] == key)
            return New<CyXMLScenario>(row);
    return nullptr;
}

Ref<IyXMLScenario> GetXMLScenarioForSetup(const Ref<IyURL> &URL) { return GetXMLScenario(URL); }

Ref<IyXMLScenario> GetXMLScenarioForTransform(const Ref<IyURL> &URL) { return GetXMLScenario(URL); }

Ref<IyXSLTScenario> GetQueenXSLTScenario(const Ref<IyURL> &URL) {
    TyQueen &queen = Queen();
    std::lock_guard lock(queen.Lock);
    int32_t where;
    if (queen.Cache->Find(URL, where))
        return queen.Cache->getValuesByIndex(where);
    Ref<IyXSLTScenario> best;
    int32_t maxDepth = -1;
    bool read = true;
    for (const TyScenarioRow &row : Rows(false, &read)) {
        const Ref<IyXSLTScenario> scenario = New<CyXSLTScenario>(row);
        int32_t depth = -1;
        New<CyXSLTStylesheetCollector>(New<CyXSLTStylesheetCollectorURLListener>(URL, depth))
            ->Collect(New<CyURL>(scenario->getXSLTURL()));
        if (depth > maxDepth) {
            maxDepth = depth;
            best = scenario;
        }
    }
    // An answer from a table not read yet would hide the queen once it is.
    if (read)
        queen.Cache->setValuesByID(URL, best);
    return best;
}

Ref<IyXSLTScenario> GetQueenXSLTScenarioForSetup(const Ref<IyURL> &URL) { return GetQueenXSLTScenario(URL); }

Ref<IyXSLTScenario> GetQueenXSLTScenarioForTransform(const Ref<IyURL> &URL) { return GetQueenXSLTScenario(URL); }

void ClearQueenXSLTScenarioCache() {
    // Called on the UI thread before an editor's validation is set up: the
    // workers' snapshot of the tables is brought up to date here too.
    Rows(true);
    Rows(false);
    ForgetQueenXSLTScenarios();
}

void ForgetQueenXSLTScenarios() {
    TyQueen &queen = Queen();
    std::lock_guard lock(queen.Lock);
    queen.Cache->Clear();
}

namespace {

// Steps shared by the open operations; XMLURL is null when the queen names
// no XML document.
void OpenQueen(const Ref<IyURL> &URL, Ref<IyXMLInputData> &XSLTInputData, Ref<IyXSLTParameters> &XSLTParameters,
               Ref<IyURL> &XMLURL) {
    const Ref<IyXSLTScenario> scenario = GetQueenXSLTScenario(URL);
    Ref<IyURL> stylesheet = URL;
    Ref<IyXSLTParameters> parameters;
    XMLURL = nullptr;
    if (scenario) {
        stylesheet = New<CyURL>(scenario->getXSLTURL());
        parameters = New<CyXSLTParameters>(scenario->getParameters());
        if (!scenario->getXMLURL().isEmpty())
            XMLURL = New<CyURL>(scenario->getXMLURL());
    } else {
        parameters = New<CyXSLTParameters>();
    }
    const Ref<IyXSLTElementDictionary> declared = New<CyFastObjectDictionary<IyXSLTElement>>();
    New<CyXSLTExpertInFiles>()->CollectParameterClarkNames(stylesheet, declared);
    parameters->AddForcedFromXSLT(declared);
    XSLTInputData = Redirector()->OpenAsXMLInputData(stylesheet);
    XSLTParameters = New<CyXSLTParameters>(parameters->getDataFiltered());
}

} // namespace

void OpenQueenXSLTInputData(const Ref<IyURL> &URL, Ref<IyXMLInputData> &XSLTInputData,
                            Ref<IyXSLTParameters> &XSLTParameters, bool &XMLInputDataOK) {
    Ref<IyURL> xml;
    OpenQueen(URL, XSLTInputData, XSLTParameters, xml);
    XMLInputDataOK = bool(xml);
}

void OpenQueenXSLTAndXMLInputData(const Ref<IyURL> &URL, Ref<IyXMLInputData> &XSLTInputData,
                                  Ref<IyXSLTParameters> &XSLTParameters, Ref<IyXMLInputData> &XMLInputData) {
    Ref<IyURL> xml;
    OpenQueen(URL, XSLTInputData, XSLTParameters, xml);
    XMLInputData = xml ? Redirector()->OpenAsXMLInputData(xml) : nullptr;
}

void OpenQueenXSLTInputDataForXMLInputData(const Ref<IyXMLInputData> &XMLInputData, Ref<IyXMLInputData> &XSLTInputData,
                                           Ref<IyXSLTParameters> &XSLTParameters, bool &XMLInputDataOK) {
    OpenQueenXSLTInputData(XMLInputData->getFiletype()->getURL(), XSLTInputData, XSLTParameters, XMLInputDataOK);
}

void RenameScenarioURL(const Ref<IyStringDictionary> &Table, int32_t OtherURLColumn, const QString &OldURLText,
                       const QString &NewURLText) {
    if (Table->Find(OldURLText))
        Table->Rename(OldURLText, NewURLText);
    for (int32_t r = 0; r < Table->getCount0(); ++r)
        if (Table->getValues(r, OtherURLColumn) == OldURLText)
            Table->setValues(r, OtherURLColumn, NewURLText);
}

void RemoveStaleScenarios(const Ref<IyStringDictionary> &Table, int32_t KeyColumn) {
    if (!Table)
        return;
    QStringList stale;
    for (int32_t r = 0; r < Table->getCount0(); ++r) {
        const QString key = Table->getValues(r, KeyColumn);
        try {
            const Ref<IyURL> url = New<CyURL>(key);
            if (url->getIsLocal() && !QFileInfo::exists(CyShellFileSystem::LocalPathOf(url)))
                stale << key;
        } catch (const std::exception &) {
            // A key that is no URL makes every queen search fail.
            stale << key;
        }
    }
    for (const QString &key : stale)
        Table->Remove(key);
}

void NotifyXMLScenariosUpdated() {}

void NotifyXSLTScenariosUpdated() {}
