#pragma once
// The place of a Schematron report in the validated document: the line and
// column of the one node its location expression selects, and the name of
// that node when it is an attribute.

#include "XML/XMLAddress_y.h"

class CyXMLSaxonLocation : public CyObject, public virtual IyXMLSaxonLocation {
public:
    CyXMLSaxonLocation(int32_t Line, int32_t Linepos, const QString &AttributeName)
        : _Line(Line), _Linepos(Linepos), _AttributeName(AttributeName) {}
    // By line, column, then attribute name; another kind of object compares
    // as CyObject does.
    Int64 CompareToObject(const Ref<IyObject> &O) override;
    int32_t getLine() override { return _Line; }
    int32_t getLinepos() override { return _Linepos; }
    QString getAttributeName() override { return _AttributeName; }

private:
    const int32_t _Line;
    const int32_t _Linepos;
    const QString _AttributeName;
};
