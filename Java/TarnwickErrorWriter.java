import org.xml.sax.ErrorHandler;
import org.xml.sax.SAXParseException;

// Collects what one Java call reports, as the text the program reads: one
// record per report, each field a label of fixed length and its value, fields
// closed by U+FFFF and records by one more U+FFFF. U+FFFF inside a value
// would cut it, so it is written as U+FFFD.
public class TarnwickErrorWriter implements ErrorHandler {
    private static final char END = '\uFFFF';
    private final StringBuilder text = new StringBuilder();

    public TarnwickErrorWriter() {}

    private void field(String label, String value) {
        text.append(label);
        if (value != null)
            text.append(value.replace(END, '\uFFFD'));
        text.append(END);
    }

    // Severity: one of E F M O T W.
    public synchronized void add(String url, int line, int linePos, int offset, String reason, String reasonDoc,
                                 String reasonID, char severity, String... parameters) {
        field("URL=", url);
        field("Line=", Integer.toString(line));
        field("LinePos=", Integer.toString(linePos));
        field("Offset=", Integer.toString(offset));
        field("Reason=", reason);
        field("ReasonDoc=", reasonDoc);
        field("ReasonID=", reasonID);
        field("Severity=", String.valueOf(severity));
        for (String p : parameters)
            field("ReasonParameter=", p);
        text.append(END);
    }

    // A parser's report; its ID is the leading key of the message where the
    // engine writes one ("cvc-elt.1.a: ...").
    public void add(SAXParseException e, char severity, String fallbackURL) {
        String message = e.getMessage();
        if (message == null)
            message = e.toString();
        String id = "";
        int colon = message.indexOf(": ");
        if (colon > 0 && message.substring(0, colon).matches("[A-Za-z][\\w.-]*"))
            id = message.substring(0, colon);
        String url = e.getSystemId() != null ? e.getSystemId() : fallbackURL;
        add(url, e.getLineNumber(), e.getColumnNumber(), -1, message, "", id, severity);
    }

    public void add(Exception e, String url) {
        String message = e.getMessage();
        add(url, -1, -1, -1, message != null ? message : e.toString(), "", "", 'F');
    }

    public void warning(SAXParseException e) { add(e, 'W', ""); }
    public void error(SAXParseException e) { add(e, 'E', ""); }
    public void fatalError(SAXParseException e) { add(e, 'F', ""); }

    @Override
    public synchronized String toString() {
        return text.toString();
    }
}
