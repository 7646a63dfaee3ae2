#include "Windows/Completion/XMLFocus_y.h"

#include "IO/Streams_y.h"
#include "IO/URL_y.h"
#include "System/Command_xI.h"
#include "Windows/Editor/Editor_xT.h"
#include "XML/Filetype_y.h"
#include "XML/Redirector_y.h"
#include "XML/XMLFootprint_y.h"
#include "XML/XMLInputData_y.h"
#include "XML/XMLPrefixMappings_y.h"
#include "XMLProcessor/JavaXOMProcessor_y.h"
#include "XMLProcessor/Java_y.h"
#include "XMLProcessor/Queen_y.h"
#include "XMLProcessor/XSLTElement_y.h"
#include "XMLProcessor/XSLTExpert_y.h"

#include <QHash>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

QStringList ListXMLFocusNamesBySaxon(const Ref<IyXMLInputData> &Data, bool Attributes) {
    // The worker is the Java host's only while it lists.
    const TyJavaThreadAttachment attachment;
    const Ref<IyXOMProcessor> processor = New<CySaxonHE12XOMProcessor>();
    Ref<IyXMLErrs> errs;
    const Ref<IyXOMInputTree> tree = processor->OpenXOMInputTreeFromXMLInputData(Data, errs);
    QStringList names;
    if (!tree)
        return names;
    const Ref<IXMLDOMXOMList> list = Attributes ? processor->GetAllAttributeNames(tree)
                                                : processor->GetAllElementNames(tree);
    for (int32_t i = 0; list && i < list->getLength(); ++i)
        names << list->getName(i);
    return names;
}

namespace {

std::mutex ListerLock;
TyXMLFocusNameLister &Lister() {
    static TyXMLFocusNameLister lister;
    return lister;
}

// The content's fingerprint: the names of a document are listed once per
// content, not once per key.
size_t ContentKey(const Ref<IyXMLInputData> &Data, bool Attributes) {
    const Ref<IyRewindableInputStream> stream = Data->OpenRewindableInputStream();
    size_t key = Attributes ? 1 : 0;
    QByteArray chunk(1 << 16, Qt::Uninitialized);
    for (;;) {
        const Int64 n = stream->Read(chunk.data(), chunk.size());
        if (n <= 0)
            break;
        key = qHashBits(chunk.constData(), size_t(n), key);
    }
    stream->Rewind();
    return key;
}

// Names listed lately by content; a listing that overran the limit lands
// here for the next request.
struct TyNamesCache {
    std::mutex Lock;
    QHash<size_t, QStringList> Names;
};
TyNamesCache &NamesCache() {
    static TyNamesCache cache;
    return cache;
}

// The names of Data, or nothing when the lister raises or does not answer
// within the limit: typing must never wait on a large or hostile document.
// A lister that overruns finishes on its own thread; its answer serves the
// next request for the same content.
QStringList NamesWithinLimit(const Ref<IyXMLInputData> &Data, bool Attributes) {
    TyXMLFocusNameLister lister;
    bool custom;
    {
        std::lock_guard<std::mutex> lock(ListerLock);
        custom = bool(Lister());
        lister = custom ? Lister() : TyXMLFocusNameLister(&ListXMLFocusNamesBySaxon);
    }
    // Only the program's own lister answers the same for the same content.
    const size_t key = custom ? 0 : ContentKey(Data, Attributes);
    if (!custom) {
        TyNamesCache &cache = NamesCache();
        std::lock_guard<std::mutex> lock(cache.Lock);
        const auto it = cache.Names.constFind(key);
        if (it != cache.Names.constEnd())
            return it.value();
    }
    struct TyShared {
        std::mutex Lock;
        std::condition_variable Done;
        bool Finished = false;
        QStringList Names;
    };
    const auto shared = std::make_shared<TyShared>();
    std::thread([shared, lister, Data, Attributes, custom, key] {
        QStringList names;
        try {
            names = lister(Data, Attributes);
        } catch (...) {
            // An unreadable focus document offers no names, and says nothing.
        }
        if (!custom) {
            TyNamesCache &cache = NamesCache();
            std::lock_guard<std::mutex> lock(cache.Lock);
            // A few documents are enough to keep typing quick.
            if (cache.Names.size() >= 8)
                cache.Names.clear();
            cache.Names.insert(key, names);
        }
        std::lock_guard<std::mutex> lock(shared->Lock);
        shared->Names = std::move(names);
        shared->Finished = true;
        shared->Done.notify_all();
    }).detach();
    std::unique_lock<std::mutex> lock(shared->Lock);
    if (!shared->Done.wait_for(lock, std::chrono::milliseconds(XMLFocusTimeLimitMs), [&] { return shared->Finished; }))
        return {};
    return shared->Names;
}

Ref<IyFastStringDictionary> Empty() { return New<CyFastStringDictionary>(); }

Ref<IyURL> DocumentURLOf(TxEditor *Editor) {
    const Ref<IyFiletype> filetype = Editor->getFiletypeRecord();
    return filetype ? filetype->getURL() : Editor->getURL();
}

} // namespace

void SetXMLFocusNameLister(TyXMLFocusNameLister L) {
    std::lock_guard<std::mutex> lock(ListerLock);
    Lister() = std::move(L);
}

Ref<IyFastStringDictionary> CyXMLFocusNIL::CollectAttributeNames(const QString &) { return Empty(); }
Ref<IyFastStringDictionary> CyXMLFocusNIL::CollectElementNames(const QString &) { return Empty(); }
Ref<IyFastStringDictionary> CyXMLFocusNIL::CollectFunctionNames(bool) { return Empty(); }
Ref<IyFastStringDictionary> CyXMLFocusNIL::CollectVariableNames(bool) { return Empty(); }
Ref<IyFiletype> CyXMLFocusNIL::getFiletype() { return nullptr; }

Ref<IyFiletype> CyXMLFocusDocument::getFiletype() { return _Editor ? _Editor->getFiletypeRecord() : nullptr; }

Ref<IyFastStringDictionary> CyXMLFocusDocument::CollectAttributeNames(const QString &) { return CollectNames(true); }
Ref<IyFastStringDictionary> CyXMLFocusDocument::CollectElementNames(const QString &) { return CollectNames(false); }

// Every name of the focus document. The text left of the caret is never
// evaluated: an expression typed or built from a stylesheet could fetch from
// the network (doc, unparsed-text, collection) or never end, and completion
// runs after every key.
Ref<IyFastStringDictionary> CyXMLFocusDocument::CollectNames(bool Attributes) {
    const Ref<IyFastStringDictionary> result = Empty();
    Ref<IyXMLInputData> data;
    try {
        const Ref<IyURL> url = FocusURL();
        if (!url)
            return result;
        // Read here, on the UI thread: an open document is served from its
        // editor.
        data = Redirector()->OpenAsXMLInputData(url);
    } catch (const std::exception &) {
        // No focus document, or one that cannot be read: no names.
        return result;
    }
    if (!data)
        return result;
    const Ref<IyXMLPrefixMappingsTranslator> translator = Translator(data);
    for (QString name : NamesWithinLimit(data, Attributes)) {
        if (translator && !(Attributes ? translator->TranslateAttributeQName(name, name)
                                       : translator->TranslateElementQName(name, name)))
            continue;
        result->Insert(Attributes ? QLatin1Char('@') + name : name);
    }
    return result;
}

Ref<IyURL> CyXMLFocus::FocusURL() {
    // No document open: the null document has no editor, and no names.
    return _Editor ? DocumentURLOf(_Editor) : nullptr;
}

Ref<IyURL> CyXSLTFocus::FocusURL() {
    if (!_Editor)
        return nullptr;
    const Ref<IyXSLTScenario> scenario = GetQueenXSLTScenario(DocumentURLOf(_Editor));
    if (!scenario || scenario->getXMLURL().isEmpty())
        return nullptr;
    return New<CyURL>(scenario->getXMLURL());
}

Ref<IyXMLPrefixMappingsTranslator> CyXSLTFocus::Translator(const Ref<IyXMLInputData> &Data) {
    const auto mappingsOf = [](const Ref<IyXMLFootprint> &Footprint) {
        const Ref<IyXMLPrefixMappings> mappings = Footprint ? Footprint->getXMLPrefixMappings() : nullptr;
        return mappings ? mappings : Ref<IyXMLPrefixMappings>(New<CyXMLPrefixMappings>());
    };
    const Ref<IyFiletype> focus = Data->getFiletype();
    const Ref<IyFiletype> stylesheet = getFiletype();
    Ref<IyXMLPrefixMappings> target;
    if (const Ref<IyXMLFootprintAsXSLTStylesheet> xslt = stylesheet ? stylesheet->getAsXMLAsXSLTStylesheet() : nullptr)
        target = xslt->getXMLPrefixMappingsWithXPathDefaultNamespace();
    if (!target)
        target = mappingsOf(stylesheet ? stylesheet->getAsXML() : nullptr);
    return New<CyXMLPrefixMappingsTranslator>(mappingsOf(focus ? focus->getAsXML() : nullptr), target);
}

Ref<IyFastStringDictionary> CyXSLTFocus::CollectFunctionNames(bool MustBeStatic) {
    return CollectDeclared(true, MustBeStatic);
}

Ref<IyFastStringDictionary> CyXSLTFocus::CollectVariableNames(bool MustBeStatic) {
    return CollectDeclared(false, MustBeStatic);
}

Ref<IyFastStringDictionary> CyXSLTFocus::CollectDeclared(bool Functions, bool MustBeStatic) {
    const Ref<IyFastStringDictionary> result = Empty();
    if (!_Editor)
        return result;
    const Ref<IyXSLTElementDictionary> elements = New<CyFastObjectDictionary<IyXSLTElement>>();
    const Ref<IyXSLTExpert> expert = New<CyXSLTExpert>();
    if (Functions)
        expert->CollectFunctionQNames(DocumentURLOf(_Editor), _Line, _Linepos, elements, MustBeStatic);
    else
        expert->CollectVariableQNames(DocumentURLOf(_Editor), _Line, _Linepos, elements, MustBeStatic);
    for (int32_t i = 0; i < elements->getCount(); ++i) {
        const QString name = elements->getItems(i)->getValues(QStringLiteral("name"));
        result->Insert(Functions ? name + QStringLiteral("()") : QLatin1Char('$') + name);
    }
    return result;
}

Ref<IyFiletype> CySchematronFocus::getFiletype() { return _Editor ? _Editor->getFiletypeRecord() : nullptr; }
