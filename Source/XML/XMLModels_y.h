/*
 * Defines the schema records, the list views and the model that holds the lists. The model and its
 * views share each vector through a shared pointer, so a change made through one view shows in the
 * others of that kind, and a view stays usable after the model is gone. Records are never edited:
 * adding and replacing create new ones, and a record already handed out keeps its values.
 * Templates supply the code for all four kinds, which differ in their record interface and in
 * whether they offer FindFirst.
 */
#pragma once
// The schemas a document names in processing instructions, in four lists
// (RELAX NG compact, RELAX NG, Schematron, XML Schema): each reference in
// document order, duplicates kept, as an immutable record of URL and
// location. A list view shows, and changes, the model's own list; every
// getter of the model makes a new view.

#include "IO/URL_y.h"
#include "XML/Location_y.h"

#include <memory>
#include <vector>

class IyXMLModelSchema : public virtual IyObject {
public:
    virtual Ref<IyLocation> getLocation() = 0;
    virtual QString getURL() = 0;
    // A new URL value on every call; raises the URL error for a text that
    // is not a valid URL.
    virtual Ref<IyURL> getURL2() = 0;
};

// These four add no methods. They exist as separate types so that the compiler keeps a record of
// one kind out of a list of another.
class IyXMLModelRelaxNCSchema : public virtual IyXMLModelSchema {};
class IyXMLModelRelaxNGSchema : public virtual IyXMLModelSchema {};
class IyXMLModelSchematronSchema : public virtual IyXMLModelSchema {};
class IyXMLModelXMLSchema : public virtual IyXMLModelSchema {};

// R is the record interface to implement; one body serves all four kinds.
template <class R> class CyXMLModelSchemaOf : public CyObject, public virtual R {
public:
    CyXMLModelSchemaOf(const QString &URL, const Ref<IyLocation> &Location) : _Location(Location), _URL(URL) {}
    Ref<IyLocation> getLocation() override { return _Location; }
    QString getURL() override { return _URL; }
    // The URL is parsed only here. Add and Replace therefore accept any text, and getURL still
    // returns a text for which this call raises an error.
    Ref<IyURL> getURL2() override { return New<CyURL>(_URL); }

private:
    // The const fixes which location is referred to; the location object itself is shared with
    // whoever passed it in.
    const Ref<IyLocation> _Location;
    const QString _URL;
};

using CyXMLModelRelaxNCSchema = CyXMLModelSchemaOf<IyXMLModelRelaxNCSchema>;
using CyXMLModelRelaxNGSchema = CyXMLModelSchemaOf<IyXMLModelRelaxNGSchema>;
using CyXMLModelSchematronSchema = CyXMLModelSchemaOf<IyXMLModelSchematronSchema>;
using CyXMLModelXMLSchema = CyXMLModelSchemaOf<IyXMLModelXMLSchema>;

// Copying this type copies the pointer, not the records, which is what ties a view to its model.
template <class R> using TyXMLModelSchemaList = std::shared_ptr<std::vector<Ref<R>>>;

template <class R> class IyXMLModelSchemasOf : public virtual IyObject {
public:
    virtual void Add(const QString &URL, const Ref<IyLocation> &Location) = 0;
    // Every record of exactly that URL.
    virtual void Remove(const QString &URL) = 0;
    // A new record with URL and the old record's location.
    virtual void Replace(int32_t Index, const QString &URL) = 0;
    virtual int32_t getCount() = 0;
    virtual Ref<R> getByIndex(int32_t Index) = 0;
    virtual Ref<IyLocation> getLocations(int32_t Index) = 0;
    virtual QString getSchemaURLs(int32_t Index) = 0;
};

// The first record's URL (empty for an empty list); whether it is non-empty.
class IyXMLModelFindFirst : public virtual IyObject {
public:
    virtual bool FindFirst(QString &URL) = 0;
};

class IyXMLModelRelaxNCSchemas : public virtual IyXMLModelSchemasOf<IyXMLModelRelaxNCSchema>,
                                 public virtual IyXMLModelFindFirst {};
class IyXMLModelRelaxNGSchemas : public virtual IyXMLModelSchemasOf<IyXMLModelRelaxNGSchema>,
                                 public virtual IyXMLModelFindFirst {};
// Has no FindFirst, so a caller that wants the first Schematron schema must check getCount and
// read index 0.
class IyXMLModelSchematronSchemas : public virtual IyXMLModelSchemasOf<IyXMLModelSchematronSchema> {};
class IyXMLModelXMLSchemas : public virtual IyXMLModelSchemasOf<IyXMLModelXMLSchema>,
                             public virtual IyXMLModelFindFirst {};

template <class I, class R> class CyXMLModelSchemasOf : public CyObject, public virtual I {
public:
    explicit CyXMLModelSchemasOf(TyXMLModelSchemaList<R> List) : _List(std::move(List)) {}
    void Add(const QString &URL, const Ref<IyLocation> &Location) override {
        _List->push_back(New<CyXMLModelSchemaOf<R>>(URL, Location));
    }
    void Remove(const QString &URL) override {
        // Runs from the end because erasing shifts only the later entries, which are already
        // checked. Removing "a" from a, b, a erases index 2, keeps index 1, erases index 0 and
        // leaves b. The test comes before the decrement, so the unsigned index stops properly at 0
        // and an empty list is skipped.
        for (size_t i = _List->size(); i-- > 0;)
            if ((*_List)[i]->getURL() == URL)
                _List->erase(_List->begin() + qsizetype(i));
    }
    void Replace(int32_t Index, const QString &URL) override {
        // Indexes count from 0. A negative one turns into a huge unsigned number, so at() raises
        // std::out_of_range for it just as for one past the end.
        Ref<R> &slot = _List->at(size_t(Index));
        // The new record takes the location from the old one before the slot is overwritten. The
        // position in the list stays the same.
        slot = New<CyXMLModelSchemaOf<R>>(URL, slot->getLocation());
    }
    int32_t getCount() override { return int32_t(_List->size()); }
    Ref<R> getByIndex(int32_t Index) override { return _List->at(size_t(Index)); }
    Ref<IyLocation> getLocations(int32_t Index) override { return getByIndex(Index)->getLocation(); }
    QString getSchemaURLs(int32_t Index) override { return getByIndex(Index)->getURL(); }

protected:
    TyXMLModelSchemaList<R> _List;
};

template <class I, class R> class CyXMLModelFindFirstSchemasOf : public CyXMLModelSchemasOf<I, R> {
public:
    using CyXMLModelSchemasOf<I, R>::CyXMLModelSchemasOf;
    // Looks at the first record only: if its URL is empty the result is false, even when a later
    // record has one. URL is overwritten in either case, so no earlier text survives a false
    // result.
    bool FindFirst(QString &URL) override {
        // The empty test must come first, since front() on an empty vector is undefined. The
        // this-> is needed because _List belongs to a base class that depends on the template
        // parameters.
        URL = this->_List->empty() ? QString() : this->_List->front()->getURL();
        return !URL.isEmpty();
    }
};

using CyXMLModelRelaxNCSchemas = CyXMLModelFindFirstSchemasOf<IyXMLModelRelaxNCSchemas, IyXMLModelRelaxNCSchema>;
using CyXMLModelRelaxNGSchemas = CyXMLModelFindFirstSchemasOf<IyXMLModelRelaxNGSchemas, IyXMLModelRelaxNGSchema>;
using CyXMLModelSchematronSchemas = CyXMLModelSchemasOf<IyXMLModelSchematronSchemas, IyXMLModelSchematronSchema>;
using CyXMLModelXMLSchemas = CyXMLModelFindFirstSchemasOf<IyXMLModelXMLSchemas, IyXMLModelXMLSchema>;

class IyXMLModels : public virtual IyObject {
public:
    virtual Ref<IyXMLModelRelaxNCSchemas> getRelaxNCSchemas() = 0;
    virtual Ref<IyXMLModelRelaxNGSchemas> getRelaxNGSchemas() = 0;
    virtual Ref<IyXMLModelSchematronSchemas> getSchematronSchemas() = 0;
    virtual Ref<IyXMLModelXMLSchemas> getXMLSchemas() = 0;
};

class CyXMLModels : public CyObject, public virtual IyXMLModels {
public:
    Ref<IyXMLModelRelaxNCSchemas> getRelaxNCSchemas() override;
    Ref<IyXMLModelRelaxNGSchemas> getRelaxNGSchemas() override;
    Ref<IyXMLModelSchematronSchemas> getSchematronSchemas() override;
    Ref<IyXMLModelXMLSchemas> getXMLSchemas() override;

private:
    // The lists are created together with the model, so the pointers given to views are not null;
    // the views use them without checking.
    TyXMLModelSchemaList<IyXMLModelRelaxNCSchema> _RelaxNCSchemas =
        std::make_shared<std::vector<Ref<IyXMLModelRelaxNCSchema>>>();
    TyXMLModelSchemaList<IyXMLModelRelaxNGSchema> _RelaxNGSchemas =
        std::make_shared<std::vector<Ref<IyXMLModelRelaxNGSchema>>>();
    TyXMLModelSchemaList<IyXMLModelSchematronSchema> _SchematronSchemas =
        std::make_shared<std::vector<Ref<IyXMLModelSchematronSchema>>>();
    TyXMLModelSchemaList<IyXMLModelXMLSchema> _XMLSchemas = std::make_shared<std::vector<Ref<IyXMLModelXMLSchema>>>();
};
