import java.io.InputStream;

// A document as the program hands it over: bytes after the byte-order mark,
// the name of the encoding the program detected, and the document's URL.
public class TarnwickXMLInputData {
    public final String encoding;
    public final InputStream stream;
    public final String url;

    public TarnwickXMLInputData(String encoding, InputStream stream, String url) {
        this.encoding = encoding;
        this.stream = stream;
        this.url = url;
    }

    public org.xml.sax.InputSource toInputSource() {
        org.xml.sax.InputSource source = new org.xml.sax.InputSource(stream);
        source.setEncoding(encoding);
        source.setSystemId(url);
        return source;
    }
}
