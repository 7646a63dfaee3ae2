import com.thaiopensource.validate.ValidationDriver;
import java.io.FileInputStream;
import java.io.IOException;
import java.io.InputStream;
import org.apache.xerces.parsers.SAXParser;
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

    public static int xerces(String schemaPath, String documentPath) throws Exception {
        SAXParser parser = new SAXParser();
        parser.setFeature("http://xml.org/sax/features/validation", true);
        parser.setFeature("http://apache.org/xml/features/validation/schema", true);
        parser.setProperty("http://apache.org/xml/properties/schema/external-noNamespaceSchemaLocation",
                           new java.io.File(schemaPath).toURI().toString());
        // No inner class: the benchmark defines this one class alone.
        JavaBridgeBenchHarness handler = new JavaBridgeBenchHarness();
        parser.setErrorHandler(handler);
        parser.parse(new InputSource(new FileInputStream(documentPath)));
        return handler.errors;
    }

    public static int jing(String schemaPath, String documentPath) throws Exception {
        ValidationDriver driver = new ValidationDriver();
        driver.loadSchema(ValidationDriver.fileInputSource(schemaPath));
        return driver.validate(ValidationDriver.fileInputSource(documentPath)) ? 0 : 1;
    }
}
