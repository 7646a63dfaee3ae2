#pragma once
// One located error of a document's prolog, carried from where the
// footprint finds it to the footprint's handler, which keeps it as the
// footprint's error. Only the footprint raises and catches it.

#include "XML/XMLIterator_y.h"
#include "XML/XMLLocation_y.h"

// The one help page that lists the program's reason IDs.
QString ReasonIDHelpPageURL();

class XMLFootprintException : public CyException {
public:
    XMLFootprintException(const TyLocation &Location, const QString &Format, const TyArgs &Args,
                          const QString &ReasonID);
    XMLFootprintException(const TyLocation &Location, const QString &Format, const TyArgs &Args);
    XMLFootprintException(const TyLocation &Location, const QString &Reason, const QString &ReasonID);
    XMLFootprintException(const TyLocation &Location, const QString &Reason);
    XMLFootprintException(const Ref<IyXMLLocation> &Location, const QString &Format, const TyArgs &Args,
                          const QString &ReasonID);
    XMLFootprintException(const Ref<IyXMLLocation> &Location, const QString &Format, const TyArgs &Args);
    XMLFootprintException(const Ref<IyXMLLocation> &Location, const QString &Reason, const QString &ReasonID);
    XMLFootprintException(const Ref<IyXMLLocation> &Location, const QString &Reason);

    int32_t getLine() const { return _Line; }
    int32_t getLinepos() const { return _Linepos; }
    int32_t getLine2() const { return _Line2; }
    int32_t getLinepos2() const { return _Linepos2; }
    QString getReason() const { return _Reason; }
    QString getReasonDoc() const { return _ReasonDoc; }
    QString getReasonID() const { return _ReasonID; }

private:
    int32_t _Line = -1, _Linepos = -1, _Line2 = -1, _Linepos2 = -1;
    QString _Reason, _ReasonDoc, _ReasonID;
    void Init(const TyLocation &Location, const QString &Reason, const QString &ReasonID);
    static TyLocation ToLocation(const Ref<IyXMLLocation> &Location);
};
