/*
 * Holds one located error as the fields and message of an exception. The constructors differ only
 * in how they receive the place and the reason: each reduces them to four numbers and a finished
 * text and passes these to Init, which sets all the fields.
 */
#include "XML/XMLFootprintException_y.h"

#include "Collections/Quintle_y_String.h"

QString ReasonIDHelpPageURL() { return QStringLiteral("https://tarnwick.example/help/html/tnwkxxx.htm"); }

void XMLFootprintException::Init(const TyLocation &Location, const QString &Reason, const QString &ReasonID) {
    _Line = Location.Line;
    _Linepos = Location.Linepos;
    _Line2 = Location.Line2;
    _Linepos2 = Location.Linepos2;
    _Reason = Reason;
    _ReasonID = ReasonID;
    // The same page serves each reason ID, and without an ID there is no page to show.
    _ReasonDoc = ReasonID.isEmpty() ? QString() : ReasonIDHelpPageURL();
    // The inherited message is the bare reason; the position is available only through the
    // getters.
    setMessage(Reason);
}

TyLocation XMLFootprintException::ToLocation(const Ref<IyXMLLocation> &Location) {
    // A null location is allowed and gives a default TyLocation.
    if (!Location)
        return TyLocation{};
    return TyLocation{Location->getLine(), Location->getLinepos(), Location->getLine2(), Location->getLinepos2()};
}

// The text is formatted before Init runs, so if formatting raises, that exception leaves the
// constructor instead of this one.
XMLFootprintException::XMLFootprintException(const TyLocation &Location, const QString &Format, const TyArgs &Args,
                                             const QString &ReasonID) {
    Init(Location, yString::Format(Format, Args), ReasonID);
}
XMLFootprintException::XMLFootprintException(const TyLocation &Location, const QString &Format, const TyArgs &Args) {
    Init(Location, yString::Format(Format, Args), QString());
}
// The type of the third argument picks the overload: TyArgs formats the text, while a QString is
// the reason ID and the reason is taken literally, percent signs included.
XMLFootprintException::XMLFootprintException(const TyLocation &Location, const QString &Reason,
                                             const QString &ReasonID) {
    Init(Location, Reason, ReasonID);
}
XMLFootprintException::XMLFootprintException(const TyLocation &Location, const QString &Reason) {
    Init(Location, Reason, QString());
}
XMLFootprintException::XMLFootprintException(const Ref<IyXMLLocation> &Location, const QString &Format,
                                             const TyArgs &Args, const QString &ReasonID) {
    Init(ToLocation(Location), yString::Format(Format, Args), ReasonID);
}
XMLFootprintException::XMLFootprintException(const Ref<IyXMLLocation> &Location, const QString &Format,
                                             const TyArgs &Args) {
    Init(ToLocation(Location), yString::Format(Format, Args), QString());
}
XMLFootprintException::XMLFootprintException(const Ref<IyXMLLocation> &Location, const QString &Reason,
                                             const QString &ReasonID) {
    Init(ToLocation(Location), Reason, ReasonID);
}
XMLFootprintException::XMLFootprintException(const Ref<IyXMLLocation> &Location, const QString &Reason) {
    Init(ToLocation(Location), Reason, QString());
}
