#pragma once
// The Ctrl-click hyperlinks of an editor: the text at a position that leads
// to another place. By the kind of document: an element name to its
// declaration in the document's DTD, RELAX NG schema or XML Schema; in a
// RELAX NG schema a reference to its define, in an XML Schema a reference to
// its declaration (also in included and imported schemas); in a Schematron
// schema and an XSLT stylesheet a name to the declaration carrying it, and in
// XSLT a variable reference or function call to its declaration. In every
// document the schema and stylesheet associations, attribute values that
// name files and URLs written out in the text lead to their documents.
//
// A detector is made for one question. The check (mouse cursor, underline,
// availability) reads no schema and never raises; a full detection that
// cannot open a schema shows a warning and answers false.

#include "Windows/Editor/EditorHyperlinkLocation_y.h"
#include "Windows/EditorServices/EditorHyperlinkDetectorInText_y.h"
#include "XML/XMLDOM_xI.h"
#include "XML/XMLPrefixMappings_y.h"
#include "XMLProcessor/XSLTExpert_y.h"

#include <functional>

using TyXSLTExpertFactory = std::function<Ref<IyXSLTExpert>()>;

class CyEditorHyperlinkDetector : public CyObject, public virtual IyEditorHyperlinkDetector {
public:
    // XSLTExpert makes the stylesheet expert of each question; none: the
    // processor layer's. On a line longer than LongLine units a name or
    // attribute value is a link only when its tag starts within a few
    // thousand units before the position (the line is not parsed from its
    // head at each question).
    explicit CyEditorHyperlinkDetector(TyXSLTExpertFactory XSLTExpert = nullptr, int32_t LongLine = 1 << 16);

    bool Detect(TxEditor *Editor, int32_t Line, int32_t Linepos,
                Ref<IyEditorHyperlinkLocation> &HyperlinkLocationSource,
                Ref<IyEditorHyperlinkLocation> &HyperlinkLocationTarget) override;
    bool DetectCheckOnly(TxEditor *Editor, int32_t Line, int32_t Linepos,
                         Ref<IyEditorHyperlinkLocation> &HyperlinkLocationSource) override;

    // The universal name of a qualified name, its prefix bound through the
    // root element's mappings (no prefix: the default namespace).
    static QString GetUNameFromQName(TxEditor *Editor, const QString &QName);
    // The local part; the prefix is dropped.
    static QString GetUNameFromQNameNoNamespace(TxEditor *Editor, const QString &QName);
    // A copy of the root element's prefix mappings with "xml" bound.
    static Ref<IyXMLPrefixMappings> GetXMLPrefixMappings(TxEditor *Editor);

protected:
    using TySource = Ref<IyEditorHyperlinkLocation>;
    using TyTarget = Ref<IyEditorHyperlinkLocation>;

    virtual bool Detect(TxEditor *Editor, int32_t Line, int32_t Linepos, bool CheckOnly, TySource &Source,
                        TyTarget &Target);
    virtual bool DetectXMLFile2DTD(TxEditor *Editor, int32_t Line, int32_t Linepos, bool CheckOnly, TySource &Source,
                                   TyTarget &Target);
    virtual bool DetectXMLFile2RelaxNGSchema__WITHOUT_NAMESPACES__(TxEditor *Editor, int32_t Line, int32_t Linepos,
                                                                   bool CheckOnly, TySource &Source, TyTarget &Target);
    virtual bool DetectXMLFile2XMLSchema(TxEditor *Editor, int32_t Line, int32_t Linepos, bool CheckOnly,
                                         TySource &Source, TyTarget &Target);
    virtual bool DetectDTD2DTD__NOT_SUPPORTED__(TxEditor *Editor, int32_t Line, int32_t Linepos, bool CheckOnly,
                                                TySource &Source, TyTarget &Target);
    virtual bool DetectRelaxNGSchema2RelaxNGSchema__WITHOUT_NAMESPACES__(TxEditor *Editor, int32_t Line,
                                                                         int32_t Linepos, bool CheckOnly,
                                                                         TySource &Source, TyTarget &Target);
    virtual bool DetectXMLSchema2XMLSchema(TxEditor *Editor, int32_t Line, int32_t Linepos, bool CheckOnly,
                                           TySource &Source, TyTarget &Target);
    virtual bool DetectSchematronSchema2SchematronSchema(TxEditor *Editor, int32_t Line, int32_t Linepos,
                                                         bool CheckOnly, TySource &Source, TyTarget &Target);
    virtual bool DetectSchematronSchema2SchematronSchemaRuntime(TxEditor *Editor, int32_t Line, int32_t Linepos,
                                                                bool CheckOnly, TySource &Source, TyTarget &Target);
    virtual bool DetectXSLTStylesheet2XSLTStylesheet(TxEditor *Editor, int32_t Line, int32_t Linepos, bool CheckOnly,
                                                     TySource &Source, TyTarget &Target);
    virtual bool DetectXSLTStylesheet2XSLTStylesheetRuntime(TxEditor *Editor, int32_t Line, int32_t Linepos,
                                                            bool CheckOnly, TySource &Source, TyTarget &Target);
    virtual bool DetectXSLTStylesheet2XSLTStylesheetXPath31(TxEditor *Editor, int32_t Line, int32_t Linepos,
                                                            bool CheckOnly, TySource &Source, TyTarget &Target);
    // The associations, file-valued attributes and URLs in the text.
    virtual bool DetectHyperlink(TxEditor *Editor, int32_t Line, int32_t Linepos, bool CheckOnly, TySource &Source,
                                 TyTarget &Target);

    // Position queries; false when the editor holds no XML or the position
    // is not on what each asks for. Source is the name or value there.
    bool GetElement(TxEditor *Editor, int32_t Line, int32_t Linepos, TySource &Source, Ref<IxXMLNode> &Element);
    bool GetElementAttribute(TxEditor *Editor, int32_t Line, int32_t Linepos, TySource &Source, Ref<IxXMLNode> &Element,
                             Ref<IxXMLNode> &Attribute);
    bool GetRootParentElementAttribute(TxEditor *Editor, int32_t Line, int32_t Linepos, TySource &Source,
                                       Ref<IxXMLNode> &Root, Ref<IxXMLNode> &Parent, Ref<IxXMLNode> &Element,
                                       Ref<IxXMLNode> &Attribute);

private:
    // The shared shape of the three detectors from a document to its schema.
    template <class TExpert>
    bool DetectXMLFile2Schema(TxEditor *Editor, int32_t Line, int32_t Linepos, bool CheckOnly, bool UName,
                              const QString &SchemaURL, TySource &Source, TyTarget &Target);
    bool DetectRuntime(TxEditor *Editor, const Ref<IxXMLNode> &Element, const Ref<IxXMLNode> &Attribute,
                       TySource &Source, TyTarget &Target);

    Ref<IyEditorHyperlinkDetectorInText> _EditorHyperlinkDetectorInText;
    TyXSLTExpertFactory _XSLTExpert;
    int32_t _LongLine;
};

// The module list installs the detector as the editors' factory.
void InstallEditorHyperlinkDetector();
void UninstallEditorHyperlinkDetector();
