// The keyword-grammar model and parser: the context stack word, keyword
// lists and their caches, and the tokens of a line by context and role.
#include "GrammarTestSupport.h"

#include "Text/TextList_xT.h"

namespace {

// A grammar with every kind of context: root 0 (keywords "if", "else",
// variable "."), block comment 1, line comment 2, '' string 3 (doubled
// quote escape), "" string 4 (backslash escape), nesting block 5, tag 6,
// comment 7 opening with "<!--" (listed before the tag's "<").
Ref<IySyntax> TestSyntax() {
    // Contexts take their IDs in order of creation, so the eight calls of the lambda below must
    // keep their order: the token strings and stack words in the tests name contexts by these
    // numbers, from 0 for the root to 7 for "<!--".
    const Ref<IySyntax> syntax = New<CySyntax>(QStringLiteral("Test"));
    const Ref<IyKeywordGroup> words = syntax->CreateKeywordGroup(QStringLiteral("Words"), SyntaxWords({"if", "else"}));
    const Ref<IyVariable> member = syntax->CreateVariable();
    member->setOpenSymbol(QStringLiteral("."));
    const auto context = [&](TyContextType Type, const char *Open, const char *Close) {
        const Ref<IyContext> c = syntax->CreateContext(true);
        c->setType_(Type);
        c->setOpenSymbol(QString::fromLatin1(Open));
        c->setCloseSymbol(QString::fromLatin1(Close));
        return c;
    };
    const Ref<IyContext> root = context(TyContextType::ctText, "", "");
    root->setDelimiters(QStringLiteral(";<"));
    root->setWhitespace(StandardWhitespace());
    root->AddKeywordGroup(words);
    root->AddVariable(member);
    const Ref<IyContext> blockComment = context(TyContextType::ctComment, "/*", "*/");
    const Ref<IyContext> lineComment = context(TyContextType::ctComment, "//", "");
    const Ref<IyContext> single = context(TyContextType::ctString, "'", "'");
    // The escape must win over the close symbol it starts with: in 'it''s' the doubled quote stays
    // in the body and the string closes at the last quote.
    single->setCloseEscapeSymbol(QStringLiteral("''"));
    const Ref<IyContext> dbl = context(TyContextType::ctString, "\"", "\"");
    dbl->setCloseEscapeSymbol(QStringLiteral("\\"));
    const Ref<IyContext> block = context(TyContextType::ctText, "{", "}");
    block->setIndent(true);
    block->setWhitespace(StandardWhitespace());
    block->AddKeywordGroup(words);
    const Ref<IyContext> tag = context(TyContextType::ctText, "<", ">");
    const Ref<IyContext> markup = context(TyContextType::ctComment, "<!--", "-->");
    // The order of attachment decides which open symbol is tried first, not the ID. With the tag
    // (6) ahead of the markup comment (7), "<!--" would open as a tag, because it too starts with
    // "<".
    for (const Ref<IyContext> &sub : {blockComment, lineComment, single, dbl, block, markup, tag})
        root->AddSubContext(sub);
    // The block is a sub-context of itself, which lets braces nest to any depth the stack word can
    // hold. Strings and tags are not attached here, so inside a block their open symbols are plain
    // text.
    for (const Ref<IyContext> &sub : {blockComment, lineComment, block})
        block->AddSubContext(sub);
    return syntax;
}

// The error context's index is the number of contexts. TestSyntax makes eight, with IDs 0 to 7, so
// a word of 8 means the error state; adding a context there changes this value.
constexpr Int64 cTestErrorWord = 8;

} // namespace

// The stack is one 64-bit word of four-bit IDs with the current context in the lowest four bits,
// so a push shifts left and a pop shifts right. Sixteen IDs fill it. The second constructor
// argument, 3 here, is the error index that the word becomes when a push or pop cannot be done.
TEST(GrammarContextStack, PushesPopsAndFailsIntoTheErrorWord) {
    const Ref<IyContextStack> stack = New<CyContextStack>(0, 3);
    EXPECT_FALSE(stack->CanPop());
    for (int i = 0; i < 16; ++i) {
        ASSERT_TRUE(stack->CanPush()) << i;
        // Pushing 1 and 2 in turn gives 0x1, 0x12, 0x121 and so on, so a lost or swapped ID would
        // show in the final word.
        stack->Push(i % 2 ? 2 : 1);
    }
    EXPECT_EQ(UInt64(stack->getContextStack()), 0x1212121212121212ull);
    EXPECT_EQ(stack->getCurrentID(), 2);
    // The deepest ID is returned in place, not shifted down: the first 1 pushed now fills the top
    // four bits. Once these are not zero, another push would lose an ID, hence CanPush is false.
    EXPECT_EQ(UInt64(stack->getDeepestID()), 0x1000000000000000ull);
    EXPECT_TRUE(stack->CanPop());
    EXPECT_FALSE(stack->CanPush());
    stack->Push(1); // the seventeenth
    // The failed push replaces the whole word with the error index, and from there neither a push
    // nor a pop leads out.
    EXPECT_EQ(stack->getContextStack(), 3);
    EXPECT_FALSE(stack->CanPush());
    EXPECT_FALSE(stack->CanPop());

    // Popping 0x21 leaves 0x2, and popping 0x2 leaves 0, the root. The root itself has nothing
    // beneath it, so popping 0 fails into 3, and popping the error word keeps it at 3.
    const struct {
        Int64 Word;
        Int64 AfterPop;
    } pops[] = {{0x21, 0x2}, {0x2, 0}, {0, 3}, {3, 3}};
    for (const auto &p : pops) {
        const Ref<IyContextStack> s = New<CyContextStack>(p.Word, 3);
        s->Pop();
        EXPECT_EQ(s->getContextStack(), p.AfterPop) << p.Word;
    }
}

// Find reports through its second argument the index of the word, or on a miss the index where it
// would have to be inserted to keep the list sorted. Group IDs count up from 0 in order of
// creation.
TEST(GrammarModel, KeywordGroupsStaySortedAndFreeOfDuplicates) {
    const Ref<IySyntax> syntax = New<CySyntax>(QStringLiteral("Test"));
    const Ref<IyKeywordGroup> group = syntax->CreateKeywordGroup(QStringLiteral("G"), SyntaxWords({"in", "if", "in"}));
    EXPECT_EQ(group->getID(), 0);
    EXPECT_EQ(syntax->CreateKeywordGroup(QStringLiteral("H"))->getID(), 1);
    int32_t where = -1;
    EXPECT_TRUE(group->Find(QStringLiteral("if"), where));
    EXPECT_EQ(where, 0);
    EXPECT_TRUE(group->Find(QStringLiteral("in"), where));
    EXPECT_EQ(where, 1);
    EXPECT_FALSE(group->Find(QStringLiteral("is"), where));
    EXPECT_EQ(where, 2); // one "in" only: "is" would go right after it
    // The order is by character code and case counts: "I" comes before "i", so "In" would go in at
    // the front.
    EXPECT_FALSE(group->Find(QStringLiteral("In"), where));
    EXPECT_EQ(where, 0);
}

// The parser merges the keywords of a context's groups into one sorted list, where a word in
// several groups belongs to the one attached first. Without case sensitivity, spellings that
// differ in case are one word and the first is kept; with it, the lower-case list holds the words
// unchanged.
TEST(GrammarModel, KeywordCachesGiveEachWordToItsFirstGroup) {
    const struct {
        bool CaseSensitive;
        TyArrayOfString Keywords, KeywordsLowercase;
        std::vector<std::pair<const char *, int32_t>> Lookups;
    } cases[] = {
        // "Background" of the later group is the earlier "background"; "Date"
        // and "date" are one word.
        {false,
         SyntaxWords({"Date", "background", "color"}),
         SyntaxWords({"background", "color", "date"}),
         {{"Background", 0}, {"BACKGROUND", 0}, {"Color", 1}, {"date", 1}, {"size", -1}}},
        {true,
         SyntaxWords({"Background", "Date", "background", "color", "date"}),
         SyntaxWords({"Background", "Date", "background", "color", "date"}),
         {{"Background", 1}, {"background", 0}, {"Date", 1}, {"date", 1}, {"DATE", -1}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.CaseSensitive);
        const Ref<IySyntax> syntax = New<CySyntax>(QStringLiteral("Test"));
        const Ref<IyKeywordGroup> first = syntax->CreateKeywordGroup(QStringLiteral("A"), SyntaxWords({"background"}));
        const Ref<IyKeywordGroup> second = syntax->CreateKeywordGroup(
            QStringLiteral("B"), SyntaxWords({"Background", "color", "Date", "date"}));
        const Ref<IyContext> root = syntax->CreateContext(c.CaseSensitive);
        root->setType_(TyContextType::ctText);
        root->setWhitespace(QStringLiteral(" "));
        root->AddKeywordGroup(first);
        root->AddKeywordGroup(second);
        root->AddKeywordGroup(first); // attached twice: harmless
        const Ref<IyGrammarParser> parser = syntax->CreateParser();
        // The keyword lists belong to the parser's current context, so a line is parsed from word
        // 0 first to put the parser in the root.
        ParseLine(parser, QStringLiteral("x"), 0);
        PyArrayOfString keywords = nullptr, lower = nullptr;
        ASSERT_TRUE(parser->FindKeywords(keywords, lower));
        EXPECT_EQ(*keywords, c.Keywords);
        EXPECT_EQ(*lower, c.KeywordsLowercase);
        for (const auto &[word, group] : c.Lookups) {
            // The parser works on pointers into this string, so it must outlive the FindKeyword
            // call. The word is the whole line, which makes it the first token.
            const QString line = QString::fromLatin1(word);
            const auto *head = reinterpret_cast<const char16_t *>(line.utf16());
            parser->First(0, head, head + line.size());
            EXPECT_EQ(parser->FindKeyword(), group) << word;
        }
    }
}

// A new context starts as a comment, so a root meant to hold text must have its type set. With one
// context, index 1 is already the error context.
TEST(GrammarModel, ContextsGetIDsInOrderAndTheErrorContextComesLast) {
    const Ref<IySyntax> syntax = New<CySyntax>(QStringLiteral("One"));
    const Ref<IyContext> root = syntax->CreateContext(true);
    EXPECT_EQ(root->getID(), 0);
    EXPECT_EQ(root->getType_(), TyContextType::ctComment);
    root->setType_(TyContextType::ctText);
    const Ref<IyGrammarParser> parser = syntax->CreateParser();
    EXPECT_EQ(parser->getName(), QStringLiteral("One"));
    // Word 0 is the root; word 1 (the error index) the error context.
    EXPECT_EQ(ParseLine(parser, QStringLiteral("a b"), 0).Tokens.toStdString(), "[a b]0B []0B");
    ParseLine(parser, QStringLiteral("a"), 1);
    EXPECT_EQ(parser->getCurrentContext()->Type_, TyContextType::ctError);
    EXPECT_EQ(parser->getContextStack(), 1);
}

// Fifteen contexts have IDs 0 to 14 and leave 15, the largest value four bits can hold, for the
// error index. The sixteenth must therefore stop the program; EXPECT_EXIT runs that call in a
// child process.
TEST(GrammarModelDeathTest, AGrammarHoldsAtMostFifteenContexts) {
    const Ref<IySyntax> syntax = New<CySyntax>(QStringLiteral("Big"));
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(syntax->CreateContext(true)->getID(), i);
    // The error index 16 would not fit the word and would read as the root.
    EXPECT_EXIT(syntax->CreateContext(true), testing::ExitedWithCode(cFatalStopExitCode),
                "Assertion failure .*Syntax_y");
}

// CreateParser takes a snapshot of the grammar: the first parser goes on cutting at ";" after the
// root has changed to ",", and one made afterwards cuts at ",".
TEST(GrammarModel, AParserKeepsTheTablesItWasMadeWith) {
    const Ref<IySyntax> syntax = New<CySyntax>(QStringLiteral("Test"));
    const Ref<IyContext> root = syntax->CreateContext(true);
    root->setType_(TyContextType::ctText);
    root->setDelimiters(QStringLiteral(";"));
    const Ref<IyGrammarParser> before = syntax->CreateParser();
    root->setDelimiters(QStringLiteral(","));
    for (int i = 0; i < 10; ++i)
        syntax->CreateContext(true); // the table grows (and moves)
    EXPECT_EQ(ParseLine(before, QStringLiteral("a;b,c"), 0).Tokens.toStdString(), "[a]0B [;]0D [b,c]0B []0B");
    EXPECT_EQ(ParseLine(syntax->CreateParser(), QStringLiteral("a;b,c"), 0).Tokens.toStdString(),
              "[a;b]0B [,]0D [c]0B []0B");
}

// An open or close symbol carries the ID of the context it opens or closes, not of the one around
// it: "{" in the root is [{]5O. Where a symbol follows with no text before it, an empty body token
// of the surrounding context comes first.
TEST(GrammarParser, TokensOfALineByContextAndRole) {
    const Ref<IyGrammarParser> parser = TestSyntax()->CreateParser();
    const struct {
        const char *Line;
        Int64 Word;
        const char *Tokens;
        Int64 EndWord;
        int32_t Delta;
    } cases[] = {
        {"", 0, "[]0B", 0, 0},
        {"if x;", 0, "[if]0K0 [ ]0W [x]0B [;]0D []0B", 0, 0},
        {"a.b .c", 0, "[a]0B [.b]0B [ ]0W [.c]0B []0B", 0, 0},
        // A comment that ends with its line leaves the word as it was.
        {"a // c", 0, "[a]0B [ ]0W []0B [//]2O [ c]2B []2C", 0, 0},
        {"/* open", 0, "[]0B [/*]1O [ open]1B []1B", 1, 0},
        {"still */ x", 1, "[still ]1B [*/]1C []0B [ ]0W [x]0B []0B", 0, 0},
        {"*/", 1, "[]1B [*/]1C []0B", 0, 0},
        {"'it''s'", 0, "[]0B [']3O [it'']3B [s]3B [']3C []0B", 0, 0},
        // A one-character escape at the line's end takes only itself.
        {"\"a\\", 0, "[]0B [\"]4O [a\\]4B []4B", 4, 0},
        {"\"a\\\"b\"", 0, "[]0B [\"]4O [a\\\"]4B [b]4B [\"]4C []0B", 0, 0},
        {"<!-- x --><a>", 0, "[]0B [<!--]7O [ x ]7B [-->]7C []0B [<]6O [a]6B [>]6C []0B", 0, 0},
        {"{ {", 0, "[]0B [{]5O []5B [ ]5W []5B [{]5O []5B", 0x55, 2},
        {"} else }", 0x55, "[]5B [}]5C []5B [ ]5W [else]5K0 [ ]5W []5B [}]5C []0B", 0, -2},
        {"x {", 0x5, "[x]5B [ ]5W []5B [{]5O []5B", 0x55, 1},
        // A word no stack of this grammar can make reads as the error state.
        {"a b", 0x0F0F, "[a b]0B []0B", cTestErrorWord, 0},
    };
    // One parser serves all rows, since First starts again from the given word and nothing of the
    // row before may show in Delta or EndWord.
    for (const auto &c : cases) {
        const TyParsedLine parsed = ParseLine(parser, QString::fromLatin1(c.Line), c.Word);
        EXPECT_EQ(parsed.Tokens.toStdString(), c.Tokens) << c.Line;
        EXPECT_EQ(parsed.EndWord, c.EndWord) << c.Line;
        EXPECT_EQ(parsed.Delta, c.Delta) << c.Line;
    }
}

TEST(GrammarParser, SeventeenNestedBlocksTurnTheRestIntoTheErrorContext) {
    const Ref<IyGrammarParser> parser = TestSyntax()->CreateParser();
    // Sixteen blocks fill the word with fives and the next brace fails into the error word. Empty
    // tokens are skipped so that the end of the token string is easy to match.
    const TyParsedLine first = ParseLine(parser, QString(17, u'{') + QStringLiteral("x } y"), 0, true);
    EXPECT_EQ(first.EndWord, cTestErrorWord);
    // The seventeenth "{" opens nothing: it is the error context's text.
    EXPECT_TRUE(first.Tokens.endsWith(QStringLiteral("[{]5O [{x } y]0B"))) << first.Tokens.toStdString();
    // The error context prints ID 0 just as the root does, so its type is checked to tell them
    // apart.
    EXPECT_EQ(parser->getCurrentContext()->Type_, TyContextType::ctError);
    // Every later line stays there: one body token in the error context.
    const TyParsedLine next = ParseLine(parser, QStringLiteral("} }"), first.EndWord);
    EXPECT_EQ(next.Tokens.toStdString(), "[} }]0B []0B");
    EXPECT_EQ(next.EndWord, cTestErrorWord);
    EXPECT_EQ(parser->getCurrentContext()->Type_, TyContextType::ctError);
}

// The variable's open symbol "." starts a new token, so "a.b" is cut into "a", which is no
// variable, and ".b", which is variable 0.
TEST(GrammarParser, FindVariableAndFindContextsReadTheCurrentToken) {
    const Ref<IyGrammarParser> parser = TestSyntax()->CreateParser();
    const QString line = QStringLiteral("a.b");
    const auto *head = reinterpret_cast<const char16_t *>(line.utf16());
    parser->First(0, head, head + line.size());
    EXPECT_EQ(parser->FindVariable(), -1);
    parser->Next();
    EXPECT_EQ(parser->FindVariable(), 0);
    // The old entry proves that FindContexts replaces the list and does not append to it. The
    // symbols come in order of attachment, "<!--" ahead of "<".
    TyArrayOfString opens{QStringLiteral("stale")};
    EXPECT_TRUE(parser->FindContexts(opens));
    EXPECT_EQ(opens, SyntaxWords({"/*", "//", "'", "\"", "{", "<!--", "<"}));
}

TEST(GrammarParser, SetContextFindsTheTokenAtTheCaret) {
    const Ref<TxTextList> list = New<TxTextList>();
    // The callback gives the same ID each time, which is enough here because the lines are reached
    // by number.
    list->setOnCreateUniqueID([](Int64) { return Int64(1); });
    QString nl;
    list->LoadFromText__PARALLEL__(QStringLiteral("ab cd\n'x' b\n/* c"), nl);
    for (Int64 line = 1; line <= list->getCount(); ++line)
        list->getItems(line)->setStackG(0);
    const Ref<IyGrammarParser> parser = TestSyntax()->CreateParser();
    // Column 1 stands before the first character, so column c is offset c - 1. A caret touching
    // the end of a word takes that word, but one touching the end of a blank takes what follows:
    // in "ab cd" column 3 gives "ab" and column 4 gives "cd" at offset 3.
    const struct {
        int32_t Line, Column;
        bool Found;
        const char *Token;
        int32_t Head;
    } cases[] = {
        {1, 3, true, "ab", 0},                       // just after a word: the word being typed
        {1, 4, true, "cd", 3},                       // after the blank: the next word
        {1, 6, true, "cd", 3}, {1, 9, false, "", 5}, // past the line's end
        {2, 2, true, "x", 1},                        // inside the string
        {2, 4, true, "", 3},                         // right after the closing quote: the next token
        {3, 5, true, " c", 2},                       // a comment is found up to the line's end
    };
    for (const auto &c : cases) {
        EXPECT_EQ(parser->SetContext(list, c.Column, c.Line), c.Found) << c.Line << ":" << c.Column;
        // The current token is compared on a miss too: for a caret past the end, the parser is
        // left on the empty token at offset 5.
        const auto *head = parser->getHeadOfCurrentToken();
        EXPECT_EQ(QString::fromUtf16(head, parser->getTailOfCurrentToken() - head), QString::fromLatin1(c.Token))
            << c.Line << ":" << c.Column;
        EXPECT_EQ(head - parser->getHeadOfLine(), c.Head) << c.Line << ":" << c.Column;
    }
}
