// Reads XPath expressions separated by NUL characters on standard input and
// writes one line per expression: "accept", or "reject <offset> <message>"
// with the 1-based character offset of the offending token. Any input gives
// an answer; nothing stops the batch.
#include "XPath31/XPath31Parser_y.h"

#include <cstdio>
#include <string>

namespace {

std::string Verdict(const QString &Text) {
    auto parser = New<CyXPath31Parser>(Text, TyXPath31ParserRule::xprExpr, nullptr);
    QString message;
    try {
        parser->Parse();
        return "accept";
    } catch (const std::exception &E) {
        message = GetExceptionMessage(E);
    }
    const TyXPath31Step error = parser->getXPath31ErrorStep();
    const TyXPath31Step at = error.XPath31Token == TyXPath31Token::X_EOF ? parser->getXPath31LastStepBeforeError()
                                                                         : error;
    message.replace(u'\r', u' ').replace(u'\n', u' ');
    return "reject " + std::to_string(at.XPath31TokenIndex) + " " + message.toStdString();
}

} // namespace

int main() {
    std::string input;
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, stdin)) > 0)
        input.append(buffer, n);
    size_t start = 0;
    while (start < input.size()) {
        size_t end = input.find('\0', start);
        if (end == std::string::npos)
            end = input.size();
        std::string line;
        try {
            line = Verdict(QString::fromUtf8(input.data() + start, qsizetype(end - start)));
        } catch (...) {
            // Whatever went wrong with one expression, the batch goes on.
            line = "reject 1 internal error";
        }
        line += '\n';
        std::fwrite(line.data(), 1, line.size(), stdout);
        start = end + 1;
    }
    std::fflush(stdout);
    return 0;
}
