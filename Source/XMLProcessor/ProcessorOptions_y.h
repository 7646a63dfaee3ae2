#pragma once
// The user's processor choices and XPath version, kept in "Preferences.xml"
// under TN:xml_validation, TN:xpath_evaluation and TN:xslt_transformation.
// A child element found is kept only while the preferences document keeps
// its change stamp, so a choice stored by one call is seen by the next. Setters change the settings
// document only; the settings store writes it when it saves.
//
// A stored name that no processor of the matching manager carries (a file
// edited by hand, a processor this system lacks) falls back to the manager's
// first processor, and a version that is none of the three to "XPath 3.1";
// the stored text is then repaired and the user warned once.

#include "DOM/MSXML/DOM.h"
#include "XMLProcessor/ProcessorManagers_y.h"

#include <QHash>

#include <functional>
#include <mutex>

// The settings store stands above this library: the program installs a
// provider that answers the element of "Preferences.xml" at an absolute XPath
// such as "/TN:preferences/TN:xml_validation". Without one, a built-in copy
// of the factory values serves (null restores it).
using TyPreferencesProvider = std::function<Ref<IyDOMNode>(const QString &XPath)>;
void SetPreferencesProvider(TyPreferencesProvider Provider);

class IyXMLValidationOptions : public virtual IyObject {
public:
    virtual QString getSchematronProcessorName() = 0;
    virtual void setSchematronProcessorName(const QString &SchematronProcessorName) = 0;
    virtual QString getXMLProcessorName() = 0;
    virtual void setXMLProcessorName(const QString &XMLProcessorName) = 0;
    virtual QString getXMLSchemaProcessorName() = 0;
    virtual void setXMLSchemaProcessorName(const QString &XMLSchemaProcessorName) = 0;
    virtual Ref<IySchematronProcessor> getSchematronProcessor() = 0;
    virtual Ref<IyXMLProcessor> getXMLProcessor() = 0;
    virtual Ref<IyXMLProcessor> getXMLSchemaProcessor() = 0;
};

class IyXPathEvaluationOptions : public virtual IyObject {
public:
    // The names are cut at the first full stop.
    virtual QString getXPath10ProcessorName() = 0;
    virtual void setXPath10ProcessorName(const QString &XPath10ProcessorName) = 0;
    virtual QString getXPath20ProcessorName() = 0;
    virtual void setXPath20ProcessorName(const QString &XPath20ProcessorName) = 0;
    virtual QString getXPath31ProcessorName() = 0;
    virtual void setXPath31ProcessorName(const QString &XPath31ProcessorName) = 0;
    // "XPath 1.0", "XPath 2.0" or "XPath 3.1", as stored.
    virtual QString getVersion() = 0;
    virtual void setVersion(const QString &Version) = 0;
    virtual bool getIsVersion10() = 0;
    virtual bool getIsVersion20() = 0;
    virtual bool getIsVersion31() = 0;
    virtual QString getPrefixDefaultNamespace() = 0;
    virtual void setPrefixDefaultNamespace(const QString &PrefixDefaultNamespace) = 0;
    // The stored version, repaired to "XPath 3.1" when it is none of the three.
    virtual QString getVersionRepaired() = 0;
    // The chosen processor of the stored version (read once).
    virtual Ref<IyXPathProcessor> getXPathProcessor() = 0;
};

class IyXSLTTransformationOptions : public virtual IyObject {
public:
    // The names are cut at the first full stop.
    virtual QString getXSLT10ProcessorName() = 0;
    virtual void setXSLT10ProcessorName(const QString &XSLT10ProcessorName) = 0;
    virtual QString getXSLT20ProcessorName() = 0;
    virtual void setXSLT20ProcessorName(const QString &XSLT20ProcessorName) = 0;
    virtual QString getXSLT30ProcessorName() = 0;
    virtual void setXSLT30ProcessorName(const QString &XSLT30ProcessorName) = 0;
    virtual Ref<IyXSLTProcessor> getXSLT10Processor() = 0;
    virtual Ref<IyXSLTProcessor> getXSLT20Processor() = 0;
    virtual Ref<IyXSLTProcessor> getXSLT30Processor() = 0;
};

// One group element of the preferences.
class CyPreferencesGroup : public CyObject {
public:
    explicit CyPreferencesGroup(const QString &GroupXPath) : _GroupXPath(GroupXPath) {}
    // The text of the child element (LocalName without prefix); empty when
    // the element is absent.
    QString Read(const QString &LocalName) const;
    // Replaces the child's content, adding the child when it is absent.
    void Write(const QString &LocalName, const QString &Value) const;
    // The text before the first full stop.
    static QString CutAtFullStop(const QString &Text);
    // The position of the processor named by the child's text (cut at the
    // first full stop when Cut) among Count processors named by NameAt; a
    // name that none carries is replaced by the first processor's (position
    // 0), with one warning naming Choice.
    int32_t Choose(const QString &LocalName, bool Cut, const QString &Choice, int32_t Count,
                   const std::function<QString(int32_t)> &NameAt) const;
    // The child's text when it is one of Allowed, else Allowed's last entry,
    // stored and warned about once.
    QString ChooseText(const QString &LocalName, const QStringList &Allowed) const;

private:
    Ref<IyDOMNode> Group() const;
    Ref<IyDOMNode> Child(const QString &LocalName) const;
    const QString _GroupXPath;
    // The children found (or missed), each with the document's stamp at the
    // query: the idle passes read the same choices every turn, and an XPath
    // query each time kept an idle program busy.
    struct TyFoundChild {
        uint64_t Stamp = 0;
        Ref<IyDOMNode> Node;
    };
    mutable std::mutex _FoundLock;
    mutable QHash<QString, TyFoundChild> _Found;
};

class CyXMLValidationOptions : public CyObject, public virtual IyXMLValidationOptions {
public:
    CyXMLValidationOptions();
    QString getSchematronProcessorName() override;
    void setSchematronProcessorName(const QString &SchematronProcessorName) override;
    QString getXMLProcessorName() override;
    void setXMLProcessorName(const QString &XMLProcessorName) override;
    QString getXMLSchemaProcessorName() override;
    void setXMLSchemaProcessorName(const QString &XMLSchemaProcessorName) override;
    Ref<IySchematronProcessor> getSchematronProcessor() override;
    Ref<IyXMLProcessor> getXMLProcessor() override;
    Ref<IyXMLProcessor> getXMLSchemaProcessor() override;

private:
    const Ref<CyPreferencesGroup> _XMLDOMNode;
};

class CyXPathEvaluationOptions : public CyObject, public virtual IyXPathEvaluationOptions {
public:
    CyXPathEvaluationOptions();
    QString getXPath10ProcessorName() override;
    void setXPath10ProcessorName(const QString &XPath10ProcessorName) override;
    QString getXPath20ProcessorName() override;
    void setXPath20ProcessorName(const QString &XPath20ProcessorName) override;
    QString getXPath31ProcessorName() override;
    void setXPath31ProcessorName(const QString &XPath31ProcessorName) override;
    QString getVersion() override;
    void setVersion(const QString &Version) override;
    bool getIsVersion10() override { return getVersion() == u"XPath 1.0"; }
    bool getIsVersion20() override { return getVersion() == u"XPath 2.0"; }
    bool getIsVersion31() override { return getVersion() == u"XPath 3.1"; }
    QString getPrefixDefaultNamespace() override;
    void setPrefixDefaultNamespace(const QString &PrefixDefaultNamespace) override;
    QString getVersionRepaired() override;
    Ref<IyXPathProcessor> getXPathProcessor() override;

private:
    const Ref<CyPreferencesGroup> _XMLDOMNode;
};

class CyXSLTTransformationOptions : public CyObject, public virtual IyXSLTTransformationOptions {
public:
    CyXSLTTransformationOptions();
    QString getXSLT10ProcessorName() override;
    void setXSLT10ProcessorName(const QString &XSLT10ProcessorName) override;
    QString getXSLT20ProcessorName() override;
    void setXSLT20ProcessorName(const QString &XSLT20ProcessorName) override;
    QString getXSLT30ProcessorName() override;
    void setXSLT30ProcessorName(const QString &XSLT30ProcessorName) override;
    Ref<IyXSLTProcessor> getXSLT10Processor() override;
    Ref<IyXSLTProcessor> getXSLT20Processor() override;
    Ref<IyXSLTProcessor> getXSLT30Processor() override;

private:
    const Ref<CyPreferencesGroup> _XMLDOMNode;
};

// The process-wide instances, made once on first use (from any thread).
Ref<IyXMLValidationOptions> XMLValidationOptions();
Ref<IyXPathEvaluationOptions> XPathEvaluationOptions();
Ref<IyXSLTTransformationOptions> XSLTTransformationOptions();
