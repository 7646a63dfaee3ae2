import javax.xml.transform.sax.SAXSource;

// A document as a JAXP source, with the resolver and error writer of the run
// that asked for it.
public class TarnwickSAXSource extends SAXSource {
    public final TarnwickResolver resolver;
    public final TarnwickErrorWriter errorWriter;

    public TarnwickSAXSource(TarnwickXMLInputData data, TarnwickResolver resolver, TarnwickErrorWriter errorWriter) {
        super(data.toInputSource());
        this.resolver = resolver;
        this.errorWriter = errorWriter;
    }
}
