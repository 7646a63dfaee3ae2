import java.io.IOException;
import javax.xml.transform.Source;
import javax.xml.transform.URIResolver;
import javax.xml.transform.sax.SAXSource;
import org.w3c.dom.ls.LSInput;
import org.w3c.dom.ls.LSResourceResolver;
import org.xml.sax.InputSource;
import org.xml.sax.ext.EntityResolver2;

// Every reference the Java engines meet is resolved, checked and opened by
// the program. The answers are never null: a failure is an answer that fails
// on reading with the program's message.
public class TarnwickResolver implements EntityResolver2, URIResolver, LSResourceResolver {
    public final TarnwickErrorWriter errorWriter;

    public TarnwickResolver(TarnwickErrorWriter errorWriter) {
        this.errorWriter = errorWriter;
    }

    private static native SAXSource TarnwickResolver_resolve(String href, String base, TarnwickResolver resolver,
                                                             TarnwickErrorWriter errorWriter);
    private static native InputSource TarnwickResolver_resolveEntity(String name, String publicId, String baseURI,
                                                                     String systemId);
    private static native LSInput TarnwickResolver_resolveResource(String namespaceURI, String systemId,
                                                                   String baseURI);

    @Override
    public Source resolve(String href, String base) {
        return TarnwickResolver_resolve(href, base, this, errorWriter);
    }

    @Override
    public InputSource resolveEntity(String name, String publicId, String baseURI, String systemId) {
        if (systemId == null)
            return null;
        return TarnwickResolver_resolveEntity(name, publicId, baseURI, systemId);
    }

    @Override
    public InputSource resolveEntity(String publicId, String systemId) {
        return resolveEntity(null, publicId, null, systemId);
    }

    @Override
    public InputSource getExternalSubset(String name, String baseURI) {
        return null;
    }

    @Override
    public LSInput resolveResource(String type, String namespaceURI, String publicId, String systemId,
                                   String baseURI) {
        return TarnwickResolver_resolveResource(namespaceURI, systemId, baseURI);
    }
}
