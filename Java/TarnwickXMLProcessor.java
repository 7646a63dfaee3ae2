import org.w3c.dom.ls.LSInput;
import org.xml.sax.InputSource;

// The validation calls every Java XML processor answers. Everything a run
// finds goes into its error writer; nothing a document does escapes as an
// exception.
public abstract class TarnwickXMLProcessor {
    public static final String XSD = "http://www.w3.org/2001/XMLSchema";
    public static final String RNG = "http://relaxng.org/ns/structure/1.0";

    // The engine's name and version, as the program shows it.
    public abstract String getNameWithVersion();

    public abstract void validateXMLDocument_NO_POOL_(TarnwickXMLInputData data, boolean dtd,
                                                      TarnwickRelaxNCSchemas relaxNC, TarnwickRelaxNGSchemas relaxNG,
                                                      TarnwickXMLSchemas xmlSchemas, TarnwickRedirector redirector,
                                                      TarnwickResolver resolver, TarnwickErrorWriter errorWriter);

    public abstract void validateXMLDocument_POOL_(TarnwickXMLInputData data, boolean dtd, Object relaxNCPool,
                                                   Object relaxNGPool, Object xmlSchemaPool, TarnwickResolver resolver,
                                                   TarnwickErrorWriter errorWriter);

    public Object openRelaxNCSchemaPool_POOL_(TarnwickXMLInputData data, TarnwickRelaxNCSchemas schemas,
                                              TarnwickRedirector redirector, TarnwickResolver resolver,
                                              TarnwickErrorWriter errorWriter) {
        return unsupported(data, errorWriter);
    }

    public Object openRelaxNGSchemaPool_POOL_(TarnwickXMLInputData data, TarnwickRelaxNGSchemas schemas,
                                              TarnwickRedirector redirector, TarnwickResolver resolver,
                                              TarnwickErrorWriter errorWriter) {
        return unsupported(data, errorWriter);
    }

    public Object openXMLSchemaPool_POOL_(TarnwickXMLInputData data, TarnwickXMLSchemas schemas,
                                          TarnwickRedirector redirector, TarnwickResolver resolver,
                                          TarnwickErrorWriter errorWriter) {
        return unsupported(data, errorWriter);
    }

    private Object unsupported(TarnwickXMLInputData data, TarnwickErrorWriter errorWriter) {
        errorWriter.add(data.url, -1, -1, -1, getNameWithVersion() + " cannot open this kind of schema pool", "", "",
                        'F');
        return null;
    }

    // A schema named by the document, fetched through the program against the
    // document's URL.
    static InputSource schemaSource(TarnwickResolver resolver, String type, String namespace, String url,
                                    String documentURL) {
        LSInput input = resolver.resolveResource(type, namespace, null, url, documentURL);
        InputSource source = new InputSource(input.getByteStream());
        source.setEncoding(input.getEncoding());
        source.setSystemId(input.getSystemId());
        return source;
    }
}
