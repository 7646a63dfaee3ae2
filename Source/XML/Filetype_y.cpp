/*
 * Turns the kinds stored in a record into its MIME type, display names and icon position. Names
 * are built anew on each call and stack up: the short name gives the kind, getDisplayNameLong adds
 * what defines the document, and getLongDisplayName__NEW__ adds the quoted file name instead. Many
 * answers need just the stored IDs; versions, editions, schema locations and the typed views come
 * from the footprint, which is reached through one checking helper.
 */
#include "XML/Filetype_y.h"

#include "IO/UTFDisplay_y.h"

// Stores the values as given and does not check that they agree. ImageIndex in particular is not
// derived from ID and IDNamespace here, so the caller has to pass the FiletypeImageIndex of the
// same pair.
CyFiletype::CyFiletype(const Ref<IyURL> &URL, bool URLIsReal, TyFiletypeID ID, TyFiletypeIDNamespace IDNamespace,
                       TyFiletypeIDSchema IDSchema, bool BOM, const Ref<IyEncoding> &Encoding, bool EncodingFixed,
                       int32_t ImageIndex, const Ref<IyXMLFootprint> &XMLFootprint)
    : _URL(URL), _URLIsReal(URLIsReal), _ID(ID), _IDNamespace(IDNamespace), _IDSchema(IDSchema), _BOM(BOM),
      _Encoding(Encoding), _EncodingFixed(EncodingFixed), _ImageIndex(ImageIndex), _XMLFootprint(XMLFootprint) {}

// Empty both for a document without a byte-order mark and for a record without an encoding.
QByteArray CyFiletype::getBOMBytes() { return _BOM && _Encoding ? _Encoding->getBOMBytes() : QByteArray(); }

namespace {
// A record copied without a footprint must not be asked for what needs one.
IyXMLFootprint &Footprint(const Ref<IyXMLFootprint> &XMLFootprint) {
    // Returning a reference after this check spares the callers a null test of their own; a
    // missing footprint surfaces as an exception instead of a null dereference.
    if (!XMLFootprint)
        throw CyShouldNeverHappenException();
    return *XMLFootprint;
}

QString DisplayFileNameExt(const QString &URL) {
    const QString shown = CyUTFDisplay::DisplayURL(URL, TyURLParts{TyURLPart::urlFileName, TyURLPart::urlFileExt},
                                                   TyURLParts());
    // If no file name or extension is left to show, the whole URL is used, so the quotes around it
    // in a schema name do not end up empty.
    return shown.isEmpty() ? URL : shown;
}

QString Quoted(const QString &Text) { return u'"' + Text + u'"'; }
} // namespace

int32_t CyFiletype::getDataStartsAtLine() { return Footprint(_XMLFootprint).getDataStartsAtLine(); }

// A MIME type known to the URL wins over the detected kind: with "image/svg+xml" from the URL, an
// idXML record reports that and not "text/xml". A null URL or an empty answer falls through to the
// kind.
QString CyFiletype::getMIME() {
    if (_URL) {
        const QString own = _URL->getMIME();
        if (!own.isEmpty())
            return own;
    }
    // The namespace kind plays no part here, so a stylesheet or an XML Schema gets "text/xml" like
    // any other XML. Binary content has no type to offer and yields an empty string.
    switch (_ID) {
    case TyFiletypeID::idBinary:
        return QString();
    case TyFiletypeID::idDTD:
    case TyFiletypeID::idXML:
        return QStringLiteral("text/xml");
    case TyFiletypeID::idHTML:
        return QStringLiteral("text/html");
    case TyFiletypeID::idJSON:
        return QStringLiteral("application/json");
    case TyFiletypeID::idRelaxNCSchema:
        return QStringLiteral("application/relax-ng-compact-syntax");
    case TyFiletypeID::idText:
        return QStringLiteral("text/plain");
    }
    // The switch has no default, which lets a compiler warn about an enumerator that was added but
    // not handled; a value outside the enumeration ends up here.
    throw CyShouldNeverHappenException();
}

QString CyFiletype::getDisplayNameShort() {
    switch (_ID) {
    case TyFiletypeID::idBinary:
        return CyFiletypeIDTexts::Binary();
    case TyFiletypeID::idDTD:
        return CyFiletypeIDTexts::DTD();
    case TyFiletypeID::idJSON:
        return CyFiletypeIDTexts::JSONDocument();
    case TyFiletypeID::idRelaxNCSchema:
        return CyFiletypeIDTexts::RelaxNCSchema();
    case TyFiletypeID::idText:
        return CyFiletypeIDTexts::Text();
    case TyFiletypeID::idHTML:
        return CyFiletypeIDTexts::HTMLDocument() + QStringLiteral(" 5.2");
    case TyFiletypeID::idXML:
        switch (_IDNamespace) {
        case TyFiletypeIDNamespace::idnXMLFile:
            return CyFiletypeIDTexts::XMLFile();
        case TyFiletypeIDNamespace::idnRelaxNGSchema:
            return CyFiletypeIDTexts::RelaxNGSchema();
        case TyFiletypeIDNamespace::idnXMLSchema:
            return CyFiletypeIDTexts::XMLSchema();
        case TyFiletypeIDNamespace::idnSchematronSchema: {
            IyXMLFootprint &fp = Footprint(_XMLFootprint);
            // The order of the two tests matters: with a root other than "schema" the edition is
            // not asked for and the name gets "2025" at once. A "schema" root gets it just for
            // edition "2025"; any other edition gives the plain name.
            if (fp.getRootElementLocalName() != u"schema" ||
                fp.getAsSchematronSchema()->getSchematronEdition() == u"2025")
                return CyFiletypeIDTexts::Schematron() + QStringLiteral(" 2025");
            return CyFiletypeIDTexts::Schematron();
        }
        case TyFiletypeIDNamespace::idnXProcScript: {
            // An empty version must not leave a trailing space, hence the two forms: "3.0" gives
            // "XProc Script 3.0", an empty one "XProc Script". The XSLT case below works the same
            // way.
            const QString version = Footprint(_XMLFootprint).getAsXProcScript()->getVersionForced();
            return version.isEmpty() ? CyFiletypeIDTexts::XProcScript()
                                     : CyFiletypeIDTexts::XProcScript() + u' ' + version;
        }
        case TyFiletypeIDNamespace::idnXSLTStylesheet: {
            const QString version = Footprint(_XMLFootprint).getAsXSLTStylesheet()->getVersion();
            return version.isEmpty() ? CyFiletypeIDTexts::XSLTStylesheet()
                                     : CyFiletypeIDTexts::XSLTStylesheet() + u' ' + version;
        }
        }
        // Reached when no namespace case matched; it leaves the outer switch for the throw.
        break;
    }
    throw CyShouldNeverHappenException();
}

QString CyFiletype::getSchemaDisplayName(const QString &Text) {
    // What defines a document is named for plain XML files alone. For a stylesheet or a schema the
    // result is empty, whatever _IDSchema holds.
    if (_ID != TyFiletypeID::idXML || _IDNamespace != TyFiletypeIDNamespace::idnXMLFile)
        return QString();
    switch (_IDSchema) {
    case TyFiletypeIDSchema::idsXMLFileWithoutSchema:
        return QString();
    case TyFiletypeIDSchema::idsXMLFileDefinedByExternalDTD: {
        IyXMLFootprint &fp = Footprint(_XMLFootprint);
        const QString systemID = fp.getDoctypeSystemID();
        // The system identifier is preferred and cut down to its file name. The public identifier
        // is not a file location, so it is shown uncut: with Text "by" and just the public
        // identifier "P" the result is: by DTD "P".
        const QString shown = !systemID.isEmpty() ? DisplayFileNameExt(systemID) : fp.getDoctypePublicID();
        return Text + u' ' + CyFiletypeIDTexts::DTD() + u' ' + Quoted(shown);
    }
    // Needs no footprint, as there is no external location to name.
    case TyFiletypeIDSchema::idsXMLFileDefinedByInternalDTD:
        return Text + u' ' + CyFiletypeIDTexts::InternalDTD();
    case TyFiletypeIDSchema::idsXMLFileDefinedByRelaxNCSchemas:
        return Text + u' ' + CyFiletypeIDTexts::RelaxNCSchema() + u' ' +
               Quoted(DisplayFileNameExt(Footprint(_XMLFootprint).getRootElementSchemaURL()));
    case TyFiletypeIDSchema::idsXMLFileDefinedByRelaxNGSchemas:
        return Text + u' ' + CyFiletypeIDTexts::RelaxNGSchema() + u' ' +
               Quoted(DisplayFileNameExt(Footprint(_XMLFootprint).getRootElementSchemaURL()));
    case TyFiletypeIDSchema::idsXMLFileDefinedByXMLSchemas:
        return Text + u' ' + CyFiletypeIDTexts::XMLSchema() + u' ' +
               Quoted(DisplayFileNameExt(Footprint(_XMLFootprint).getRootElementSchemaURL()));
    }
    throw CyShouldNeverHappenException();
}

// Text is the caller's linking phrase: "defined by" and an internal DTD give "XML File defined by
// internal DTD". Without a schema name the short name is returned alone, with no trailing space.
QString CyFiletype::getDisplayNameLong(const QString &Text) {
    const QString schema = getSchemaDisplayName(Text);
    return schema.isEmpty() ? getDisplayNameShort() : getDisplayNameShort() + u' ' + schema;
}

QString CyFiletype::getShortDisplayName__NEW__() {
    return CyUTFDisplay::DisplayURL(
        _URL, TyURLParts{TyURLPart::urlFileName, TyURLPart::urlFileExt},
        TyURLParts{TyURLPart::urlProtocol, TyURLPart::urlHostName, TyURLPart::urlPortNr, TyURLPart::urlFolders});
}

QString CyFiletype::getLongDisplayName__NEW__() {
    const QString shortName = getDisplayNameShort();
    // The separating space depends on the short name, so an empty one does not produce a leading
    // space. A kind "XML File" and a shown name "a.xml" give: XML File "a.xml".
    return shortName + (shortName.isEmpty() ? QString() : QStringLiteral(" ")) + Quoted(getShortDisplayName__NEW__());
}

// Throws when there is no footprint; code that must cope with such a record uses
// CyFiletype::getXMLFootprint, which may return null.
Ref<IyXMLFootprint> CyFiletype::getAsXML() { return Ref<IyXMLFootprint>(&Footprint(_XMLFootprint)); }
// This and the typed views below forward to the footprint without comparing _ID or _IDNamespace,
// so the caller should check the kind first.
Ref<IyXMLFootprintAsRelaxNCSchema> CyFiletype::getAsXMLAsRelaxNCSchema() {
    return Footprint(_XMLFootprint).getAsRelaxNCSchema();
}
Ref<IyXMLFootprintAsRelaxNGSchema> CyFiletype::getAsXMLAsRelaxNGSchema() {
    return Footprint(_XMLFootprint).getAsRelaxNGSchema();
}
Ref<IyXMLFootprintAsSchematronSchema> CyFiletype::getAsXMLAsSchematronSchema() {
    return Footprint(_XMLFootprint).getAsSchematronSchema();
}
Ref<IyXMLFootprintAsXMLSchema> CyFiletype::getAsXMLAsXMLSchema() { return Footprint(_XMLFootprint).getAsXMLSchema(); }
Ref<IyXMLFootprintAsXProcScript> CyFiletype::getAsXMLAsXProcScript() {
    return Footprint(_XMLFootprint).getAsXProcScript();
}
Ref<IyXMLFootprintAsXSLTStylesheet> CyFiletype::getAsXMLAsXSLTStylesheet() {
    return Footprint(_XMLFootprint).getAsXSLTStylesheet();
}

// The numbers are positions in the shared image list and must change together with it. IDNamespace
// counts for idXML alone; for the other kinds any value gives the same icon. Some kinds share one:
// binary, JSON and text use 2, XProc and XSLT use 5.
int32_t FiletypeImageIndex(TyFiletypeID ID, TyFiletypeIDNamespace IDNamespace) {
    switch (ID) {
    case TyFiletypeID::idDTD:
        return 0;
    case TyFiletypeID::idHTML:
        return 1;
    case TyFiletypeID::idBinary:
    case TyFiletypeID::idJSON:
    case TyFiletypeID::idText:
        return 2;
    case TyFiletypeID::idRelaxNCSchema:
        return 8;
    case TyFiletypeID::idXML:
        switch (IDNamespace) {
        case TyFiletypeIDNamespace::idnXMLFile:
            return 3;
        case TyFiletypeIDNamespace::idnXMLSchema:
            return 4;
        case TyFiletypeIDNamespace::idnXProcScript:
        case TyFiletypeIDNamespace::idnXSLTStylesheet:
            return 5;
        case TyFiletypeIDNamespace::idnRelaxNGSchema:
            return 6;
        case TyFiletypeIDNamespace::idnSchematronSchema:
            return 7;
        }
        break;
    }
    throw CyShouldNeverHappenException();
}
