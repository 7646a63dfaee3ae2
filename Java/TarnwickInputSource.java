import java.io.InputStream;
import org.xml.sax.InputSource;

// A SAX input source made by the program: either over a stream, or by a
// system ID that the program has resolved and checked, opened through the
// program's redirector.
public class TarnwickInputSource extends InputSource {
    public TarnwickInputSource(InputStream stream, String encoding, String systemId) {
        super(stream);
        setEncoding(encoding);
        setSystemId(systemId);
    }

    public TarnwickInputSource(String systemId) {
        TarnwickLSInput input = TarnwickRedirector.openChecked("", systemId);
        setByteStream(input.getByteStream());
        setEncoding(input.getEncoding());
        setSystemId(systemId);
    }
}
