/*
 * Builds one grammar object for HTML and hands that same object to every caller. The grammar is a
 * small tree of contexts: the root stands for running text, and comments, end tags, the doctype
 * and start tags open inside it, while quoted strings open only inside start tags. Two word lists
 * are attached to the tag contexts, so a word counts as a keyword there and not in running text.
 * The builder first makes the lists and contexts and then links them, since a context takes effect
 * only where a parent lists it.
 */
#include "Syntax/HTMLSyntax_y.h"

namespace {

// Runs once, from the initializer in HTMLSyntax. To add a construct, create its context, give it
// its symbols and word lists, and list it under the context in which it may open; for openings
// that share a beginning, the place in that list matters as well. There is no context for the
// content of script or style elements: once the ">" of "<script>" has closed the tag, the root
// goes on and reads what follows as document text.
Ref<IySyntax> BuildHTMLSyntax() {
    const Ref<IySyntax> syntax = New<CySyntax>(QStringLiteral("HTML"));
    // Shared by start tags and end tags, so a name added here is known in both "<nav>" and
    // "</nav>". A word must be listed in full to count: a custom element such as "my-widget" is in
    // neither list and stays plain tag text. The entries are lower case, in alphabetical order and
    // without repeats; keep them so, which makes a double entry easy to spot.
    const Ref<IyKeywordGroup> elementNames = syntax->CreateKeywordGroup(
        QStringLiteral("Element Names"),
        SyntaxWords({"a",       "abbr",     "address",    "area",       "article",  "aside",    "audio",    "b",
                     "base",    "bdi",      "bdo",        "blockquote", "body",     "br",       "button",   "canvas",
                     "caption", "cite",     "code",       "col",        "colgroup", "data",     "datalist", "dd",
                     "del",     "details",  "dfn",        "dialog",     "div",      "dl",       "dt",       "em",
                     "embed",   "fieldset", "figcaption", "figure",     "footer",   "form",     "head",     "header",
                     "hr",      "html",     "i",          "iframe",     "img",      "input",    "ins",      "kbd",
                     "label",   "legend",   "li",         "link",       "main",     "map",      "mark",     "meta",
                     "meter",   "nav",      "noscript",   "object",     "ol",       "optgroup", "option",   "output",
                     "p",       "param",    "picture",    "pre",        "progress", "q",        "rb",       "rp",
                     "rt",      "rtc",      "ruby",       "s",          "samp",     "script",   "section",  "select",
                     "small",   "source",   "span",       "strong",     "style",    "summary",  "sup",      "table",
                     "tbody",   "td",       "template",   "textarea",   "tfoot",    "th",       "thead",    "time",
                     "title",   "tr",       "track",      "u",          "ul",       "var",      "video",    "wbr"}));
    // Used by start tags only. Eight words are also element names: abbr, cite, data, form, label,
    // span, style and title. Removing one of them here therefore does not stop it from being a
    // keyword inside a start tag, as the element list still holds it. The entries that begin with
    // "on" are events of the window, which HTML lets a page handle on its body element; names that
    // are not listed, such as "onclick", are not keywords.
    const Ref<IyKeywordGroup> attributeNames = syntax->CreateKeywordGroup(QStringLiteral("Attribute Names"),
                                                                          SyntaxWords({"abbr",
                                                                                       "accept",
                                                                                       "accept-charset",
                                                                                       "accesskey",
                                                                                       "action",
                                                                                       "allowfullscreen",
                                                                                       "allowpaymentrequest",
                                                                                       "alt",
                                                                                       "async",
                                                                                       "autocomplete",
                                                                                       "autofocus",
                                                                                       "autoplay",
                                                                                       "border",
                                                                                       "charset",
                                                                                       "checked",
                                                                                       "cite",
                                                                                       "class",
                                                                                       "cols",
                                                                                       "colspan",
                                                                                       "content",
                                                                                       "contenteditable",
                                                                                       "controls",
                                                                                       "coords",
                                                                                       "crossorigin",
                                                                                       "data",
                                                                                       "datetime",
                                                                                       "default",
                                                                                       "defer",
                                                                                       "dir",
                                                                                       "dirname",
                                                                                       "disabled",
                                                                                       "download",
                                                                                       "draggable",
                                                                                       "enctype",
                                                                                       "for",
                                                                                       "form",
                                                                                       "formaction",
                                                                                       "formenctype",
                                                                                       "formmethod",
                                                                                       "formnovalidate",
                                                                                       "formtarget",
                                                                                       "headers",
                                                                                       "height",
                                                                                       "hidden",
                                                                                       "high",
                                                                                       "href",
                                                                                       "hreflang",
                                                                                       "http-equiv",
                                                                                       "id",
                                                                                       "ismap",
                                                                                       "kind",
                                                                                       "label",
                                                                                       "lang",
                                                                                       "list",
                                                                                       "longdesc",
                                                                                       "loop",
                                                                                       "low",
                                                                                       "manifest",
                                                                                       "max",
                                                                                       "maxlength",
                                                                                       "media",
                                                                                       "method",
                                                                                       "min",
                                                                                       "minlength",
                                                                                       "multiple",
                                                                                       "muted",
                                                                                       "name",
                                                                                       "nonce",
                                                                                       "novalidate",
                                                                                       "onafterprint",
                                                                                       "onbeforeprint",
                                                                                       "onbeforeunload",
                                                                                       "onhashchange",
                                                                                       "onlanguagechange",
                                                                                       "onmessage",
                                                                                       "onoffline",
                                                                                       "ononline",
                                                                                       "onpagehide",
                                                                                       "onpageshow",
                                                                                       "onpopstate",
                                                                                       "onrejectionhandled",
                                                                                       "onstorage",
                                                                                       "onunhandledrejection",
                                                                                       "onunload",
                                                                                       "open",
                                                                                       "optimum",
                                                                                       "pattern",
                                                                                       "placeholder",
                                                                                       "poster",
                                                                                       "preload",
                                                                                       "readonly",
                                                                                       "referrerpolicy",
                                                                                       "rel",
                                                                                       "required",
                                                                                       "rev",
                                                                                       "reversed",
                                                                                       "role",
                                                                                       "rows",
                                                                                       "rowspan",
                                                                                       "sandbox",
                                                                                       "scope",
                                                                                       "selected",
                                                                                       "shape",
                                                                                       "size",
                                                                                       "sizes",
                                                                                       "span",
                                                                                       "spellcheck",
                                                                                       "src",
                                                                                       "srcdoc",
                                                                                       "srclang",
                                                                                       "srcset",
                                                                                       "start",
                                                                                       "step",
                                                                                       "style",
                                                                                       "tabindex",
                                                                                       "target",
                                                                                       "title",
                                                                                       "translate",
                                                                                       "type",
                                                                                       "typemustmatch",
                                                                                       "usemap",
                                                                                       "value",
                                                                                       "width",
                                                                                       "wrap"}));

    // The root has no opening or closing symbol, unlike the contexts below, so no text in the
    // document can end it. It is what the parser returns to after a tag or comment closes. It gets
    // no word list, which keeps ordinary prose uncoloured: "table" in a sentence is no keyword,
    // while in "<table>" it is one.
    const Ref<IyContext> root = syntax->CreateContext(false);
    root->setType_(TyContextType::ctText);
    root->setWhitespace(StandardWhitespace());

    // The doctype needs a context of its own because "<" alone would open it as a start tag, and
    // its words would then be looked up in the tag lists: the "html" of "<!DOCTYPE html>" would
    // turn into an element name. With no word list and no inner contexts, everything up to the ">"
    // is plain text, quoted identifiers included.
    const Ref<IyContext> doctype = CreateDelimitedContext(*syntax, false, TyContextType::ctText,
                                                          QStringLiteral("<!DOCTYPE"), QStringLiteral(">"));

    // Inside a tag only the space separates: a tab is part of a token.
    const Ref<IyContext> tag = CreateDelimitedContext(*syntax, false, TyContextType::ctText, QStringLiteral("<"),
                                                      QStringLiteral(">"));
    // These units end a word without belonging to it. In "<br/>" the slash leaves "br" as a word
    // of its own, and in "<td colspan=2>" the equals sign leaves "colspan"; without them "br/" and
    // "colspan=2" would be looked up and not found. The hyphen must stay out of this set, or
    // "http-equiv" and "accept-charset" would be cut in two and could no longer match their
    // entries. It also keeps "data-id" whole, so it is not taken for "data".
    tag->setDelimiters(QStringLiteral("=/"));
    tag->setWhitespace(QStringLiteral(" "));
    // Both lists hold for the whole tag, since the context does not know whether a word stands in
    // the first place, before an equals sign or after it. In "<input type=button>" the unquoted
    // value "button" is thus an element name as far as the grammar can tell. Put in quotes, the
    // value belongs to the string context, which has no word list.
    tag->AddKeywordGroup(elementNames);
    tag->AddKeywordGroup(attributeNames);

    // A string context keeps the tag from closing too early: in an attribute such as title="a > b"
    // the ">" lies inside the string, where only the next double quote counts, and the tag goes on
    // after it. The string type also tells the parser that the text is uniform, so a long value
    // may be cut into several tokens and a parse may begin again between them.
    const Ref<IyContext> doubleQuoted = CreateDelimitedContext(*syntax, false, TyContextType::ctString,
                                                               QStringLiteral("\""), QStringLiteral("\""));

    // Each kind of quote has its own context so that the other kind is plain content. In
    // title="it's" the apostrophe neither ends the string nor opens another, because the
    // double-quoted context has no inner contexts. A single context for both could not tell which
    // quote has to close it.
    const Ref<IyContext> singleQuoted = CreateDelimitedContext(*syntax, false, TyContextType::ctString,
                                                               QStringLiteral("'"), QStringLiteral("'"));

    // Kept apart from the start tag because less is allowed here: no attribute names and no
    // strings. A quote in an end tag is ordinary text, and the next ">" closes the tag even when
    // it follows a quote. The slash is part of the opening symbol, so the name in "</div>" begins
    // right after it.
    const Ref<IyContext> endTag = CreateDelimitedContext(*syntax, false, TyContextType::ctText, QStringLiteral("</"),
                                                         QStringLiteral(">"));
    endTag->AddKeywordGroup(elementNames);

    // Only "-->" ends a comment, so markup inside it stays comment text: in "<!-- <b> a > b -->"
    // neither the inner tag nor the lone ">" has an effect. Read as a start tag, the same text
    // would close at the first ">", just after the "b". As with strings, the comment type lets the
    // parser break up long text without changing its colours.
    const Ref<IyContext> comment = CreateDelimitedContext(*syntax, false, TyContextType::ctComment,
                                                          QStringLiteral("<!--"), QStringLiteral("-->"));

    // The longer openings first: each begins with "<".
    for (const Ref<IyContext> &sub : {comment, endTag, doctype, tag})
        root->AddSubContext(sub);
    // The strings are attached to the start tag and not to the root on purpose of prose: an
    // apostrophe in running text, as in "don't", must open nothing, or the text after it would be
    // coloured as a string up to the next apostrophe, tags included. The order of these two is
    // free, as their openings differ in the first unit.
    tag->AddSubContext(doubleQuoted);
    tag->AddSubContext(singleQuoted);
    return syntax;
}

} // namespace

// Callers share one object, so a change made through the returned reference reaches all of them,
// though a parser that already exists keeps the tables it was made with. The static is initialized
// once even when several threads make the first call together, the others waiting for it. If
// building throws, nothing is stored and the next call tries again.
Ref<IySyntax> HTMLSyntax() {
    static const Ref<IySyntax> syntax = BuildHTMLSyntax();
    return syntax;
}
