import java.io.InputStream;
import java.io.Reader;
import org.w3c.dom.ls.LSInput;

// A DOM LS input made by the program, over a stream or by a resolved system
// ID (opened through the program's redirector when it is first read).
public class TarnwickLSInput implements LSInput {
    private InputStream stream;
    private String encoding;
    private String systemId;
    private String publicId;
    private String baseURI;
    private final boolean byId;

    public TarnwickLSInput(String systemId) {
        this.systemId = systemId;
        this.byId = true;
    }

    public TarnwickLSInput(InputStream stream, String encoding, String systemId) {
        this.stream = stream;
        this.encoding = encoding;
        this.systemId = systemId;
        this.byId = false;
    }

    private void open() {
        if (byId && stream == null) {
            TarnwickLSInput input = TarnwickRedirector.openChecked("", systemId);
            stream = input.getByteStream();
            encoding = input.getEncoding();
        }
    }

    public Reader getCharacterStream() { return null; }
    public void setCharacterStream(Reader r) {}
    public InputStream getByteStream() { open(); return stream; }
    public void setByteStream(InputStream s) { stream = s; }
    public String getStringData() { return null; }
    public void setStringData(String s) {}
    public String getSystemId() { return systemId; }
    public void setSystemId(String s) { systemId = s; }
    public String getPublicId() { return publicId; }
    public void setPublicId(String s) { publicId = s; }
    public String getBaseURI() { return baseURI; }
    public void setBaseURI(String s) { baseURI = s; }
    public String getEncoding() { open(); return encoding; }
    public void setEncoding(String s) { encoding = s; }
    public boolean getCertifiedText() { return false; }
    public void setCertifiedText(boolean b) {}
}
