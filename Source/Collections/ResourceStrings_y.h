#pragma once
// The program's translatable texts ("resource strings"). Each is declared
// where it is used with a context (normally its unit's name) and its built-in
// English text; the pair is its identity. Declared texts register themselves
// before the program body runs, so the localizer can put every one of them
// into the translated catalogue. Reading a text asks the lookup that the
// localisation installs when it loads a catalogue, and falls back to the
// built-in text.
//
//   static const ResourceString SCannotOpen("PO_y", "Cannot open \"%s\".");
//   ... yString::Format(SCannotOpen, {Name}) ...
// or, inside a function body,
//   Button->setText(RESOURCE_STRING("MessageBox_y", "&Yes"));
//
// QCoreApplication::translate(Context, Text) is answered from the catalogue
// too when a resource string with that context and text is declared.

#include <QString>

#include <cstddef>
#include <vector>

class ResourceString {
public:
    // Both texts are UTF-8 and must live as long as the program (literals).
    ResourceString(const char *Context, const char *BuiltIn);
    ResourceString(const ResourceString &) = delete;
    ResourceString &operator=(const ResourceString &) = delete;

    // The catalogue's text when a catalogue is loaded and holds one, else the
    // built-in text.
    QString get() const;
    operator QString() const { return get(); }
    QString getContext() const { return QString::fromUtf8(_Context); }
    QString getBuiltIn() const { return QString::fromUtf8(_BuiltIn); }

private:
    const char *_Context;
    const char *_BuiltIn;
};

struct TyResourceStringEntry {
    QString Context;
    QString BuiltIn;
};

// Every registered text once, sorted by context, then by built-in text
// (ordinal): the order in which the catalogue numbers them.
std::vector<TyResourceStringEntry> RegisteredResourceStrings();

// Answers the catalogue's text of a resource string, empty when it has none.
// A plain function so a lookup costs no locking; any thread.
using TyResourceStringLookup = QString (*)(const QString &Context, const QString &BuiltIn);
// Installed by the localisation when a catalogue is loaded; nullptr removes it.
void SetResourceStringLookup(TyResourceStringLookup Lookup);

// The key under which the catalogue keeps a text.
QString ResourceStringKey(const QString &Context, const QString &BuiltIn);

namespace ResourceStringDetail {
template <std::size_t N> struct TyLiteral {
    char Data[N];
    constexpr TyLiteral(const char (&Text)[N]) {
        for (std::size_t i = 0; i < N; ++i)
            Data[i] = Text[i];
    }
};

// One object per distinct pair of literals; being a static member of a
// template it is made (and registered) at start-up even when the macro stands
// inside a function.
template <TyLiteral Context, TyLiteral Text> struct TyDeclared { static const ResourceString Instance; };
template <TyLiteral Context, TyLiteral Text>
const ResourceString TyDeclared<Context, Text>::Instance{Context.Data, Text.Data};
} // namespace ResourceStringDetail

#define RESOURCE_STRING(Context, Text) (::ResourceStringDetail::TyDeclared<Context, Text>::Instance.get())
