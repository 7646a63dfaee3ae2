// The completors of file references: the files beside the document, and the
// identifiers inside the file a "file#id" reference names.
#include "Windows/Completion/XMLRuntimeCodeCompletor_y.h"

#include "IO/FileSystem_y.h"
#include "IO/RFC2396Merger_y.h"
#include "XML/Filetype_y.h"
#include "XML/Redirector_y.h"

namespace {

Ref<IyXSLTElementDictionary> NewFileDictionary() { return New<CyFastObjectDictionary<IyXSLTElement>>(); }

// Two missing URLs count as different, so an entry without a URL is not taken for the document
// itself.
bool SameURL(const Ref<IyURL> &A, const Ref<IyURL> &B) { return A && B && A->CompareToObject(B) == 0; }

} // namespace

// Offers the names of the files in the document's own folder. They go to the popup through
// AddRuntimeValue alone; XSLTElements gets a fresh dictionary that stays empty, also on the early
// return.
void CyXMLRuntimeCodeCompletorFile::Complete(const Ref<IxXMLNode> &, const Ref<IxXMLNode> &XMLAttribute,
                                             const Ref<IyXMLInputData> &XMLInputData,
                                             Ref<IyXSLTElementDictionary> &XSLTElements) {
    XSLTElements = NewFileDictionary();
    // A folder that cannot be read offers what was found until then.
    try {
        const Ref<IyFiletype> filetype = XMLInputData ? XMLInputData->getFiletype() : nullptr;
        // An unsaved document has no folder; a remote one is not listed
        // while the user types.
        if (!filetype || !filetype->getURLIsReal() || !filetype->getURL() || !filetype->getURL()->getIsLocal())
            return;
        const Ref<IyURL> own = filetype->getURL();
        // Leaving out the file name and extension turns the document's URL into that of its
        // folder, the one the listing below opens.
        const Ref<IyURL> folder = New<CyURL>(
            own->getParts({TyURLPart::urlProtocol, TyURLPart::urlUserName, TyURLPart::urlPassword,
                           TyURLPart::urlHostName, TyURLPart::urlPortNr, TyURLPart::urlFolders}));
        const Ref<IyFileSystemIterator> entries = FileSystems()->URLToID(folder)->OpenIterator(QString());
        for (; !entries->getIsDone(); entries->Next()) {
            const Ref<IyFileSystemAttributes> entry = entries->getCurrentAttributes();
            if (entry->getIsFolder() || entry->getIsHidden() || entry->getIsLink() || entry->getIsVirtual() ||
                SameURL(entry->getURL(), own))
                continue;
            // Just name and extension are offered, for example types.xsd: the file lies beside the
            // document, so this is already a complete relative reference.
            AddRuntimeValue(XMLAttribute, entry->getURL()->getParts({TyURLPart::urlFileName, TyURLPart::urlFileExt}),
                            QString());
        }
    } catch (const std::exception &) {
        // An unreadable folder ends the listing; what it gave stays offered.
    }
}

void CyXMLRuntimeCodeCompletorFileWithFragment::Complete(const Ref<IxXMLNode> &XMLElement,
                                                         const Ref<IxXMLNode> &XMLAttribute,
                                                         const Ref<IyXMLInputData> &XMLInputData,
                                                         Ref<IyXSLTElementDictionary> &XSLTElements) {
    XSLTElements = NewFileDictionary();
    const QString typed = XMLAttribute->getValue();
    // Until a # is typed the user is still choosing the file, so the plain folder listing answers
    // and nothing is parsed.
    if (!typed.contains(u'#')) {
        New<CyXMLRuntimeCodeCompletorFile>()->Complete(XMLElement, XMLAttribute, XMLInputData, XSLTElements);
        return;
    }
    // a.sch#r1 gives the parts a.sch and r1, and #r1 gives an empty file part. A second # makes
    // three parts, for which nothing is offered.
    const QStringList parts = typed.split(u'#');
    if (parts.size() != 2)
        return;
    const QString file = parts.at(0), fragment = parts.at(1);
    const Ref<IyFiletype> filetype = XMLInputData ? XMLInputData->getFiletype() : nullptr;
    if (!filetype)
        return;
    Ref<IyXMLInputData> referenced;
    if (file.isEmpty())
        referenced = XMLInputData;
    else
        try {
            const Ref<IyURL> url =
                CyRFC2396Merger::MergeAbsoluteURLStrictWithAbsoluteOrRelativeURLLooseToAbsoluteURLStrict(
                    filetype->getURL(), file);
            // Typing never waits on a server: only files of this machine
            // (and the documents open on them) are read.
            if (!url || !url->getIsLocal())
                return;
            referenced = Redirector()->OpenAsXMLInputData(url);
        } catch (const std::exception &) {
            return;
        }
    if (!referenced)
        return;
    // The nested completor works with the same attribute node, so the node holds just the part
    // after the # during that call. It belongs to the caller, so the typed value has to come back
    // on failure too.
    XMLAttribute->setValue(fragment);
    try {
        New<CyXMLRuntimeCodeCompletorXMLXPathToXPath>(_XPath, false)
            ->Complete(XMLElement, XMLAttribute, referenced, XSLTElements);
    } catch (...) {
        XMLAttribute->setValue(typed);
        throw;
    }
    // The nested call has already offered the bare ids. They are dropped here and offered again
    // below with the file in front: r1 becomes a.sch#r1.
    ClearRuntimePopupItems();
    const QString head = file + u'#';
    for (int32_t i = 0; i < XSLTElements->getCount(); ++i) {
        const Ref<IyXSLTElement> record = XSLTElements->getItems(i);
        record->setValues(record->getID(), head + record->getName());
    }
    // Restored before the items are added, so that the node's value and the records both have the
    // file#id form.
    XMLAttribute->setValue(typed);
    AddRuntimeXSLTElements(XMLAttribute, XSLTElements);
}
