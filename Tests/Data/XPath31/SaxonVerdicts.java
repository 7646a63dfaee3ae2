// Reads XPath expressions separated by NUL characters on standard input and
// writes one line per expression: "accept", or "reject <code> <message>" when
// Saxon's XPath 3.1 compiler refuses it. Prefixes used in an expression are
// declared; undeclared variables are allowed.
import java.io.ByteArrayOutputStream;
import java.io.InputStream;
import java.nio.charset.StandardCharsets;
import java.util.regex.Matcher;
import java.util.regex.Pattern;

import net.sf.saxon.s9api.Processor;
import net.sf.saxon.s9api.SaxonApiException;
import net.sf.saxon.s9api.XPathCompiler;

public class SaxonVerdicts {
    private static final Pattern PREFIX = Pattern.compile("([A-Za-z_][A-Za-z0-9_.\\-]*):(?![:=])");

    public static void main(String[] args) throws Exception {
        InputStream in = System.in;
        ByteArrayOutputStream all = new ByteArrayOutputStream();
        byte[] buffer = new byte[65536];
        int n;
        while ((n = in.read(buffer)) > 0)
            all.write(buffer, 0, n);
        String input = new String(all.toByteArray(), StandardCharsets.UTF_8);
        // Saxon's warnings must not mix with the verdicts.
        java.io.PrintStream verdicts = System.out;
        java.io.PrintStream quiet = new java.io.PrintStream(java.io.OutputStream.nullOutputStream());
        System.setOut(quiet);
        System.setErr(quiet);
        Processor processor = new Processor(false);
        StringBuilder out = new StringBuilder();
        int start = 0;
        while (start < input.length()) {
            int end = input.indexOf('\0', start);
            if (end < 0)
                end = input.length();
            out.append(verdict(processor, input.substring(start, end))).append('\n');
            start = end + 1;
        }
        verdicts.print(out);
        verdicts.flush();
    }

    private static String verdict(Processor processor, String text) {
        XPathCompiler compiler = processor.newXPathCompiler();
        compiler.setLanguageVersion("3.1");
        compiler.setAllowUndeclaredVariables(true);
        Matcher m = PREFIX.matcher(text);
        while (m.find()) {
            String prefix = m.group(1);
            switch (prefix) {
            case "xs": compiler.declareNamespace(prefix, "http://www.w3.org/2001/XMLSchema"); break;
            case "fn": compiler.declareNamespace(prefix, "http://www.w3.org/2005/xpath-functions"); break;
            case "map": compiler.declareNamespace(prefix, "http://www.w3.org/2005/xpath-functions/map"); break;
            case "array": compiler.declareNamespace(prefix, "http://www.w3.org/2005/xpath-functions/array"); break;
            case "math": compiler.declareNamespace(prefix, "http://www.w3.org/2005/xpath-functions/math"); break;
            default: compiler.declareNamespace(prefix, "urn:x-" + prefix); break;
            }
        }
        try {
            compiler.compile(text);
            return "accept";
        } catch (SaxonApiException e) {
            String code = e.getErrorCode() == null ? "none" : e.getErrorCode().getLocalName();
            String message = String.valueOf(e.getMessage()).replace('\r', ' ').replace('\n', ' ');
            return "reject " + code + " " + message;
        } catch (RuntimeException e) {
            return "reject internal " + e;
        }
    }
}
