#pragma once
// Reading of settings files: parsing into a DOM document whose XPaths bind
// the prefix TN to the document's namespace, validation against the file's
// XML schema in the program's Settings folder (named by the last segment of
// the namespace URI), and the merge of a working copy over its factory copy.
// Every failure raises QuintleException; the first message of one that
// names a place in the text reads "Line: %d", "Linepos: %d", "Reason: %s".

#include "DOM/MSXML/DOM.h"
#include "DOM/MSXML/SchemaCollection.h"
#include "IO/Streams_y.h"
#include "IO/URL_y.h"

struct CySettingsLoader {
    CySettingsLoader() = delete;

    // Parsed and validated; the file is the folder URL's text followed by
    // the relative URL. Raises "Cannot open settings "%s"." around the cause.
    static Ref<IyDOMDocument> LoadSettings(const Ref<IyURL> &FolderURL, const QString &RelativeURL);
    static Ref<IyDOMDocument> LoadSettings(const Ref<IyURL> &FolderURL, const QString &RelativeURL,
                                           const Ref<IyInputStream> &InputStream);
    // Parsed only.
    static Ref<IyDOMDocument> LoadXMLDOMDocument(const Ref<IyURL> &SettingURL);
    static Ref<IyDOMDocument> LoadXMLDOMDocument(const Ref<IyURL> &SettingURL, const Ref<IyInputStream> &InputStream);
    static Ref<IySchemaCollection> LoadXMLDOMSchemaCache(const Ref<IyURL> &XMLSchemaURL, const QString &NamespaceURI);
    // The working copy in the folder merged over the factory copy along the
    // schema, then validated.
    static Ref<IyDOMDocument> MergeSettings(const Ref<IyURL> &FolderURL, const QString &RelativeURL);
    // The program's Settings folder, the relative URL's first folder (if
    // any), the namespace URI's last segment and ".xsd".
    static Ref<IyURL> GetXMLSchemaURL(const QString &RelativeURL, const Ref<IyDOMDocument> &XMLDOMDocument);
    static Ref<IyURL> GetXMLSchemaURL(const QString &RelativeURL, const QString &NamespaceURI);
    // True when these bytes validated before against the schema at the URL as
    // its file is now; false when not known (the caller then validates).
    static bool HasValidated(const QByteArray &Bytes, const Ref<IyURL> &XMLSchemaURL);

    // The document's first namespace URI; raises when it has none.
    static QString GetNamespaceURI(const Ref<IyDOMDocument> &XMLDOMDocument);
    // An input stream over a local file's bytes; raises when it cannot be read.
    static Ref<IyInputStream> OpenInputStream(const Ref<IyURL> &URL);
};
