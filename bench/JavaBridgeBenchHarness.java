import com.thaiopensource.validate.ValidationDriver;
import java.io.File;
import java.io.FileInputStream;
import java.io.IOException;
import java.io.InputStream;
import org.apache.xerces.parsers.SAXParser;
import org.apache.xerces.parsers.XMLGrammarPreparser;
import org.apache.xerces.util.XMLGrammarPoolImpl;
import org.apache.xerces.xni.grammars.XMLGrammarDescription;
import org.apache.xerces.xni.parser.XMLInputSource;
import org.xml.sax.ErrorHandler;
import org.xml.sax.InputSource;
import org.xml.sax.SAXParseException;

// The engines called straight from Java, for the bridge benchmark to
// compare against.
public class JavaBridgeBenchHarness implements ErrorHandler {
    private int errors;

    public void warning(SAXParseException e) {}
    public void error(SAXParseException e) { errors++; }
    public void fatalError(SAXParseException e) { errors++; }

    public static long drain(InputStream in) throws IOException {
        byte[] buffer = new byte[65536];
        long total = 0;
        for (int n; (n = in.read(buffer, 0, buffer.length)) != -1;)
            total += n;
        in.close();
        return total;
    }

    public static long drainFile(String path) throws IOException {
        return drain(new FileInputStream(path));
    }

    private static final String POOL = "http://apache.org/xml/properties/internal/grammar-pool";

    // Set up as the program sets Xerces up, so that both do the same work:
    // the schema loaded into a locked grammar pool with full checking, then
    // the document validated against the pool.
    public static int xerces(String schemaPath, String documentPath) throws Exception {
        XMLGrammarPoolImpl pool = new XMLGrammarPoolImpl();
        XMLGrammarPreparser preparser = new XMLGrammarPreparser();
        preparser.registerPreparser(XMLGrammarDescription.XML_SCHEMA, null);
        preparser.setProperty(POOL, pool);
        preparser.setFeature("http://apache.org/xml/features/validation/schema-full-checking", true);
        String schemaURL = new File(schemaPath).toURI().toString();
        try (InputStream schema = new FileInputStream(schemaPath)) {
            preparser.preparseGrammar(XMLGrammarDescription.XML_SCHEMA,
                                      new XMLInputSource(null, schemaURL, null, schema, null));
        }
        pool.lockPool();
        SAXParser parser = new SAXParser();
        parser.setFeature("http://xml.org/sax/features/namespaces", true);
        parser.setFeature("http://xml.org/sax/features/validation", true);
        parser.setFeature("http://apache.org/xml/features/validation/schema", true);
        parser.setProperty(POOL, pool);
        // No inner class: the benchmark defines this one class alone.
        JavaBridgeBenchHarness handler = new JavaBridgeBenchHarness();
        parser.setErrorHandler(handler);
        try (InputStream document = new FileInputStream(documentPath)) {
            InputSource source = new InputSource(document);
            source.setSystemId(new File(documentPath).toURI().toString());
            parser.parse(source);
        }
        return handler.errors;
    }

    public static int jing(String schemaPath, String documentPath) throws Exception {
        ValidationDriver driver = new ValidationDriver();
        driver.loadSchema(ValidationDriver.fileInputSource(schemaPath));
        return driver.validate(ValidationDriver.fileInputSource(documentPath)) ? 0 : 1;
    }
}
