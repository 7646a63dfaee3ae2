/*
 * Builds the CSS grammar as a graph of contexts and hands out one shared object. The keyword
 * groups and variables are made first, then the contexts, and last the links that tell which
 * context may open inside which. The links store IDs, so a context can be linked to itself or to
 * several parents without owning them. A style sheet starts in the root, where selectors are read,
 * and a brace leads into the block, where declarations or nested rules are read.
 */
#include "Syntax/CSSSyntax_y.h"

namespace {

// Every call makes a new grammar; CSSSyntax calls it once and keeps the result. The wrappers
// created here are needed only during the build, as the grammar's own arrays hold the data.
Ref<IySyntax> BuildCSSSyntax() {
    const Ref<IySyntax> syntax = New<CySyntax>(QStringLiteral("CSS"));
    // One group for all that can stand outside a declaration: element names, pseudo-classes and
    // pseudo-elements without their colon, at-rules and media types. As case is ignored, "DIV"
    // also covers "div". The order of the words is free, since the lookup lists are sorted when
    // the first parser builds them.
    const Ref<IyKeywordGroup> selectors =
        syntax->CreateKeywordGroup(QStringLiteral("Selectors"), SyntaxWords({
        "*", "A", "ABBR", "ACRONYM", "ADDRESS", "APPLET", "AREA", "B", "BASE", "BASEFONT", "BDO", "BIG",
        "BLOCKQUOTE", "BODY", "BR", "BUTTON", "CAPTION", "CENTER", "CITE", "CODE", "COL", "COLGROUP", "DD", "DEL",
        "DFN", "DIR", "DIV", "DL", "DT", "EM", "FIELDSET", "FONT", "FORM", "FRAME", "FRAMESET", "H1", "H2", "H3",
        "H4", "H5", "H6", "HEAD", "HR", "HTML", "I", "IFRAME", "IMG", "INPUT", "INS", "ISINDEX", "KBD", "LABEL",
        "LEGEND", "LI", "LINK", "MAP", "MENU", "META", "NOFRAMES", "NOSCRIPT", "OBJECT", "OL", "OPTGROUP",
        "OPTION", "P", "PARAM", "PRE", "Q", "S", "SAMP", "SCRIPT", "SELECT", "SMALL", "SPAN", "STRIKE", "STRONG",
        "STYLE", "SUB", "SUP", "TABLE", "TBODY", "TD", "TEXTAREA", "TFOOT", "TH", "THEAD", "TITLE", "TR", "TT",
        "U", "UL", "VAR", "first-child", "link", "visited", "hover", "active", "focus", "lang", "first-line",
        "first-letter", "before", "after", "@charset", "@font-face", "@import", "url", "@media", "all", "aural",
        "braille", "embossed", "handheld", "print", "projection", "screen", "tty", "tv", "@page"}));
    // Some words are in more than one group: "left" is a property name here and also a value
    // below. The block uses both groups, so a change to one of these words has to look at the
    // other list too.
    const Ref<IyKeywordGroup> propertyNames =
        syntax->CreateKeywordGroup(QStringLiteral("Property Names"), SyntaxWords({
        "azimuth", "background", "background-attachment", "background-color", "background-image",
        "background-position", "background-repeat", "border", "border-bottom", "border-bottom-color",
        "border-bottom-style", "border-bottom-width", "border-collapse", "border-color", "border-left",
        "border-left-color", "border-left-style", "border-left-width", "border-radius", "border-right",
        "border-right-color", "border-right-style", "border-right-width", "border-spacing", "border-style",
        "border-top", "border-top-color", "border-top-style", "border-top-width", "border-width", "bottom",
        "caption-side", "clear", "clip", "color", "content", "counter-increment", "counter-reset", "cue",
        "cue-after", "cue-before", "cursor", "direction", "display", "elevation", "empty-cells", "float", "font",
        "font-family", "font-size", "font-size-adjust", "font-stretch", "font-style", "font-variant",
        "font-weight", "height", "left", "letter-spacing", "line-height", "list-style", "list-style-image",
        "list-style-position", "list-style-type", "margin", "margin-bottom", "margin-left", "margin-right",
        "margin-top", "marker-offset", "marks", "max-height", "max-width", "min-height", "min-width", "orphans",
        "outline", "outline-color", "outline-style", "outline-width", "overflow", "padding", "padding-bottom",
        "padding-left", "padding-right", "padding-top", "page", "page-break-after", "page-break-before",
        "page-break-inside", "pause", "pause-after", "pause-before", "pitch", "pitch-range", "play-during",
        "position", "quotes", "richness", "right", "size", "speak", "speak-header", "speak-numeral",
        "speak-punctuation", "speech-rate", "stress", "table-layout", "text-align", "text-decoration",
        "text-indent", "text-shadow", "text-transform", "top", "unicode-bidi", "vertical-align", "visibility",
        "voice-family", "volume", "white-space", "widows", "width", "word-spacing", "z-index",
        "-moz-border-radius", "-webkit-border-radius"}));
    // Entries with a space never match: whitespace ends a token.
    const Ref<IyKeywordGroup> propertyValues =
        syntax->CreateKeywordGroup(QStringLiteral("Property Values"), SyntaxWords({
        "above", "absolute", "always", "armenian", "attr", "auto", "avoid", "baseline", "behind", "below",
        "bidi-override", "blink", "block", "bold", "bolder", "both", "bottom", "capitalize", "caption", "center",
        "center-left", "center-right", "circle", "cjk-ideographic", "close-quote", "code", "collapse", "compact",
        "condensed", "continuous", "crop", "cross", "crosshair", "decimal", "decimal-leading-zero", "default",
        "digits", "disc", "embed", "e-resize", "expanded", "extra-condensed", "extra-expanded", "far-left",
        "far-right", "fast", "faster", "fixed", "georgian", "hebrew", "help", "hidden", "hide", "high", "higher",
        "hiragana", "hiragana-iroha", "icon", "inherit", "inline", "inline-table", "inside", "invert", "italic",
        "justify", "katakana", "katakana-iroha", "landscape", "left", "left-side", "leftwards", "level",
        "lighter", "line-through", "list-item", "loud", "low", "lower", "lower-alpha", "lowercase", "lower-greek",
        "lower-latin", "lower-roman", "ltr", "marker", "medium", "menu", "message-box", "middle", "mix", "move",
        "narrower", "ne-resize", "no-close-quote", "none", "no-open-quote", "no-repeat", "normal", "nowrap",
        "n-resize", "nw-resize", "oblique", "once", "open-quote", "outside", "overline", "pointer", "portrait",
        "pre", "relative", "repeat", "repeat-x", "repeat-y", "right", "right-side", "rightwards", "rtl", "run-in",
        "scroll", "semi-condensed", "semi-expanded", "separate", "se-resize", "show", "silent", "slow", "slower",
        "small-caps", "small-caption", "soft", "spell-out", "square", "s-resize", "static", "status-bar", "sub",
        "super", "sw-resize", "table", "table-caption", "table-cell", "table-column", "table-column-group",
        "table-footer-group", "table-header-group", "table-row", "table-row-group", "text", "text-bottom",
        "text-top", "top", "transparent", "ultra-condensed", "ultra-expanded", "underline", "upper-alpha",
        "uppercase", "upper-latin", "upper-roman", "visible", "wait", "wider", "w-resize", "x-fast", "x-high",
        "x-loud", "x-low", "x-slow", "x-soft", "xx-small", "x-small", "small", "large", "x-large", "xx-large",
        "dotted", "dashed", "solid", "double", "groove", "ridge", "inset", "outset", "thin", "thick", "aqua",
        "black", "blue", "fuchsia", "gray", "green", "lime", "maroon", "navy", "olive", "purple", "red", "silver",
        "teal", "white", "yellow", "ActiveBorder", "ActiveCaption", "AppWorkspace", "Background", "ButtonFace",
        "ButtonHighlight", "ButtonShadow", "ButtonText", "CaptionText", "GrayText", "Highlight", "HighlightText",
        "InactiveBorder", "InactiveCaption", "InactiveCaptionText", "InfoBackground", "InfoText", "Menu",
        "MenuText", "Scrollbar", "ThreeDDarkShadow", "ThreeDFace", "ThreeDHighlight", "ThreeDLightShadow",
        "ThreeDShadow", "Window", "WindowFrame", "WindowText", "counter", "Georgia", "Lucida Console", "Palatino",
        "Times New Roman", "Arial", "Arial Black", "Geneva", "Helvetica", "Segoe", "Tahoma", "Trebuchet",
        "Verdana", "Comic Sans Serif", "Impact", "Wingdings", "Courier New", "serif", "sans-serif", "cursive",
        "fantasy", "monospace", "larger", "smaller", "url", "!important"}));

    // Class names and IDs cannot be listed as keywords, so they are recognized by their first
    // character: ".note" as a class and "#top" as an ID.
    const Ref<IyVariable> className = syntax->CreateVariable();
    className->setOpenSymbol(QStringLiteral("."));
    const Ref<IyVariable> idName = syntax->CreateVariable();
    idName->setOpenSymbol(QStringLiteral("#"));

    // The outermost context. It has no open or close symbol because nothing opens it and only the
    // end of the text ends it.
    const Ref<IyContext> root = syntax->CreateContext(false);
    root->setType_(TyContextType::ctText);
    // The colon splits "a:hover" into "a" and "hover", which are both keywords. The hyphen must
    // stay out of this set, or "first-child" would fall apart and no longer match.
    root->setDelimiters(QStringLiteral(",:"));
    root->setWhitespace(StandardWhitespace());
    root->AddKeywordGroup(selectors);
    root->AddVariable(className);
    root->AddVariable(idName);

    // Has no sub-contexts, so braces and quotes inside a comment open nothing.
    const Ref<IyContext> comment = CreateDelimitedContext(*syntax, false, TyContextType::ctComment,
                                                          QStringLiteral("/*"), QStringLiteral("*/"));

    // Serves both for the declarations of a rule and for the body of an at-rule such as "@media",
    // which holds whole rules.
    const Ref<IyContext> block = syntax->CreateContext(false);
    block->setType_(TyContextType::ctText);
    block->setIndent(true);
    block->setOpenSymbol(QStringLiteral("{"));
    block->setCloseSymbol(QStringLiteral("}"));
    // The semicolon joins the set here, so "color:red;" gives the words "color" and "red" even
    // without spaces. As in the root, the hyphen is left out to keep "font-size" whole.
    block->setDelimiters(QStringLiteral(":;,"));
    block->setWhitespace(StandardWhitespace());
    // Selectors are needed here too, for the rules nested in an "@media" block. The class and ID
    // variables are not added: a color such as "#fff" would otherwise read as an ID and ".5em" as
    // a class.
    block->AddKeywordGroup(selectors);
    block->AddKeywordGroup(propertyNames);
    block->AddKeywordGroup(propertyValues);

    // The backslash is the escape symbol, so "\)" does not close the parentheses.
    const Ref<IyContext> parentheses =
        CreateDelimitedContext(*syntax, false, TyContextType::ctText,
                               QStringLiteral("("), QStringLiteral(")"), QStringLiteral("\\"));

    // For attribute selectors such as "a[href]". No escape symbol is given.
    const Ref<IyContext> brackets = CreateDelimitedContext(*syntax, false, TyContextType::ctText,
                                                           QStringLiteral("["), QStringLiteral("]"));

    // Each kind of quote has its own context, so an apostrophe inside double quotes does not end
    // the string. The escape keeps "\"" from ending it as well.
    const Ref<IyContext> doubleQuoted =
        CreateDelimitedContext(*syntax, false, TyContextType::ctString,
                               QStringLiteral("\""), QStringLiteral("\""), QStringLiteral("\\"));

    const Ref<IyContext> singleQuoted =
        CreateDelimitedContext(*syntax, false, TyContextType::ctString,
                               QStringLiteral("'"), QStringLiteral("'"), QStringLiteral("\\"));

    // Brackets are linked to the root alone, because they belong to selectors and not to
    // declarations.
    for (const Ref<IyContext> &sub : {comment, block, parentheses, brackets})
        root->AddSubContext(sub);
    // The block is in its own list. For "@media print { p { color: red } }" the nesting goes from
    // the root to a block and on to a second block, and each closing brace leaves one level.
    for (const Ref<IyContext> &sub : {comment, block, parentheses, doubleQuoted, singleQuoted})
        block->AddSubContext(sub);
    parentheses->AddSubContext(doubleQuoted);
    parentheses->AddSubContext(singleQuoted);
    return syntax;
}

} // namespace

Ref<IySyntax> CSSSyntax() {
    // A local static is initialized once, even if several threads make the first call together;
    // the others wait for the build to end.
    static const Ref<IySyntax> syntax = BuildCSSSyntax();
    return syntax;
}
