// A processor object for tests: what it does depends on the document's URL.
public class TarnwickThrowingProcessor extends TarnwickXMLProcessor {
    @Override
    public String getNameWithVersion() {
        return "Thrower 1";
    }

    private static int deeper(int n) {
        return deeper(n + 1) + 1;
    }

    @Override
    public void validateXMLDocument_NO_POOL_(TarnwickXMLInputData data, boolean dtd, TarnwickRelaxNCSchemas relaxNC,
                                             TarnwickRelaxNGSchemas relaxNG, TarnwickXMLSchemas xmlSchemas,
                                             TarnwickRedirector redirector, TarnwickResolver resolver,
                                             TarnwickErrorWriter errorWriter) {
        if (data.url.contains("out-of-memory"))
            throw new OutOfMemoryError("no heap left for the test");
        if (data.url.contains("stack-overflow"))
            deeper(0);
        if (data.url.contains("runtime"))
            throw new IllegalStateException("broken engine");
        if (data.url.contains("warning"))
            errorWriter.add(data.url, 1, 2, -1, "only a warning", "", "W1", 'W');
    }

    @Override
    public void validateXMLDocument_POOL_(TarnwickXMLInputData data, boolean dtd, Object relaxNCPool,
                                          Object relaxNGPool, Object xmlSchemaPool, TarnwickResolver resolver,
                                          TarnwickErrorWriter errorWriter) {}
}
