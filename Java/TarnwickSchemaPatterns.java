import java.io.ByteArrayInputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.StringReader;
import javax.xml.parsers.SAXParserFactory;
import org.xml.sax.Attributes;
import org.xml.sax.InputSource;
import org.xml.sax.XMLReader;
import org.xml.sax.helpers.DefaultHandler;

// Xerces compiles a pattern into one instruction per repeated atom, so
// x{2147483647} takes every byte of memory while the schema loads. A schema
// document holding a pattern whose compiled form would take more memory than
// a schema may is refused, the pattern named, before Xerces reads it; a
// large count that compiles in megabytes, (ab|cd){100000,}, is not.
final class TarnwickSchemaPatterns {
    private static final String XSD = "http://www.w3.org/2001/XMLSchema";
    // What one unit of the cost below takes compiled: some 32 bytes measured
    // with Xerces 2.12 (x{1000000} 24 MB, (ab|cd){1000000,} 129 MB).
    static final double BYTES_PER_UNIT = 40;
    static final long MAX_MEGABYTES = 256;
    static final double MAX_COST = MAX_MEGABYTES * 1024 * 1024 / BYTES_PER_UNIT;

    private TarnwickSchemaPatterns() {}

    // The schema document's bytes, read whole and handed on, or an
    // IOException naming the first costly pattern.
    static InputStream checked(InputStream in, String encoding, String systemId) throws IOException {
        if (in == null)
            return null;
        byte[] bytes;
        try {
            bytes = in.readAllBytes();
        } finally {
            in.close();
        }
        if (mayHoldCostlyPattern(bytes)) {
            String pattern = costlyPattern(bytes, encoding, systemId);
            if (pattern != null)
                throw new IOException("The pattern \"" + pattern + "\" of " + systemId
                                      + " is too large to be compiled: it would take more than " + MAX_MEGABYTES
                                      + " MB of memory.");
        }
        return new ByteArrayInputStream(bytes);
    }

    // A count of 100 or more, or counts whose product is past the limit:
    // most schemas have neither and are not parsed twice.
    static boolean mayHoldCostlyPattern(byte[] bytes) {
        double product = 1;
        for (int i = 0; i + 1 < bytes.length; i++) {
            if (bytes[i] != '{')
                continue;
            int j = i + 1;
            // UTF-16 puts a zero byte between the characters.
            while (j < bytes.length && bytes[j] == 0)
                j++;
            double count = 0, largest = 0;
            boolean digits = false;
            for (; j < bytes.length && (bytes[j] == 0 || bytes[j] == ',' || (bytes[j] >= '0' && bytes[j] <= '9'));
                 j++) {
                if (bytes[j] == ',') {
                    largest = Math.max(largest, count);
                    count = 0;
                } else if (bytes[j] != 0) {
                    count = Math.min(count * 10 + (bytes[j] - '0'), 1e15);
                    digits = true;
                }
            }
            count = Math.max(largest, count);
            if (!digits)
                continue;
            if (count >= 100)
                return true;
            product *= Math.max(count, 1.0);
            if (product > MAX_COST)
                return true;
        }
        return false;
    }

    // The first xs:pattern value of the document that costs too much; null
    // when none does or the document cannot be read (Xerces then says why).
    private static String costlyPattern(byte[] bytes, String encoding, String systemId) {
        String[] found = {null};
        try {
            SAXParserFactory factory = SAXParserFactory.newInstance();
            factory.setNamespaceAware(true);
            TarnwickLimits.limit(factory);
            XMLReader reader = factory.newSAXParser().getXMLReader();
            TarnwickLimits.limit(reader);
            // Nothing is fetched for this look: a DTD of the schema reads as empty.
            reader.setEntityResolver((publicId, system) -> new InputSource(new StringReader("")));
            reader.setContentHandler(new DefaultHandler() {
                @Override
                public void startElement(String uri, String local, String qName, Attributes attributes) {
                    if (found[0] == null && XSD.equals(uri) && "pattern".equals(local)) {
                        String value = attributes.getValue("", "value");
                        if (value != null && isCostly(value))
                            found[0] = value;
                    }
                }
            });
            InputSource source = new InputSource(new ByteArrayInputStream(bytes));
            source.setEncoding(encoding);
            source.setSystemId(systemId);
            reader.parse(source);
        } catch (Exception e) {
            // Xerces reads the document itself and reports what is wrong.
        }
        return found[0];
    }

    static boolean isCostly(String pattern) {
        int[] at = {0};
        double cost = 0;
        // A stray ")" ends a part; what follows it costs as well.
        while (at[0] < pattern.length()) {
            cost += cost(pattern, at, 0);
            at[0]++;
        }
        return cost > MAX_COST;
    }

    // About what Xerces makes of a pattern: each quantity repeats its atom's
    // cost by its larger count; branches and pieces add up.
    private static double cost(String p, int[] at, int depth) {
        double total = 0, branch = 0;
        int n = p.length();
        while (at[0] < n && p.charAt(at[0]) != ')') {
            char c = p.charAt(at[0]);
            if (c == '|') {
                total += branch;
                branch = 0;
                at[0]++;
                continue;
            }
            double atom = 1;
            if (c == '(') {
                at[0]++;
                atom = depth > 256 ? MAX_COST : cost(p, at, depth + 1);
                if (at[0] < n)
                    at[0]++;
            } else if (c == '[') {
                for (int nesting = 0; at[0] < n;) {
                    char d = p.charAt(at[0]);
                    if (d == '\\')
                        at[0] += 2;
                    else if (d == '[') {
                        nesting++;
                        at[0]++;
                    } else if (p.charAt(at[0]++) == ']' && --nesting == 0)
                        break;
                }
            } else if (c == '\\') {
                at[0] += 2;
                if (at[0] < n && (p.charAt(at[0] - 1) == 'p' || p.charAt(at[0] - 1) == 'P') && p.charAt(at[0]) == '{')
                    while (at[0] < n && p.charAt(at[0]++) != '}') {
                    }
            } else
                at[0]++;
            double times = 1;
            if (at[0] < n && (p.charAt(at[0]) == '*' || p.charAt(at[0]) == '+' || p.charAt(at[0]) == '?'))
                at[0]++;
            else if (at[0] < n && p.charAt(at[0]) == '{') {
                double count = 0, largest = 0;
                for (at[0]++; at[0] < n && p.charAt(at[0]) != '}'; at[0]++) {
                    char d = p.charAt(at[0]);
                    if (d >= '0' && d <= '9')
                        count = Math.min(count * 10 + (d - '0'), 1e15);
                    else if (d == ',') {
                        largest = Math.max(largest, count + 1);
                        count = 0;
                    }
                }
                if (at[0] < n)
                    at[0]++;
                times = Math.max(Math.max(largest, count), 1.0);
            }
            branch = Math.min(branch + atom * times, 1e30);
        }
        return Math.min(total + branch, 1e30);
    }
}
