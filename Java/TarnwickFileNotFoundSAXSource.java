import javax.xml.transform.sax.SAXSource;
import org.xml.sax.InputSource;

// A source whose reading fails with the program's message.
public class TarnwickFileNotFoundSAXSource extends SAXSource {
    public TarnwickFileNotFoundSAXSource(String message) {
        super(new InputSource(new TarnwickFailingInputStream("", message, false)));
    }
}
