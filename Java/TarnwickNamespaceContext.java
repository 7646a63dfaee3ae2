import java.util.Iterator;
import javax.xml.namespace.NamespaceContext;

// The program's prefix mappings, read while one Java call runs.
public class TarnwickNamespaceContext implements NamespaceContext {
    private final long handle;

    public TarnwickNamespaceContext(long handle) {
        this.handle = handle;
    }

    private static native int TarnwickNamespaceContext_getCount(long handle);
    private static native String TarnwickNamespaceContext_getNamespaceURI(long handle, String prefix);
    private static native String TarnwickNamespaceContext_getNamespaceURIByIndex(long handle, int index);
    private static native String TarnwickNamespaceContext_getPrefix(long handle, String namespaceURI);
    private static native String TarnwickNamespaceContext_getPrefixByIndex(long handle, int index);
    private static native Iterator<String> TarnwickNamespaceContext_getPrefixes(long handle, String namespaceURI);

    public int getCount() { return TarnwickNamespaceContext_getCount(handle); }
    public String getNamespaceURIByIndex(int index) { return TarnwickNamespaceContext_getNamespaceURIByIndex(handle, index); }
    public String getPrefixByIndex(int index) { return TarnwickNamespaceContext_getPrefixByIndex(handle, index); }

    @Override
    public String getNamespaceURI(String prefix) {
        return TarnwickNamespaceContext_getNamespaceURI(handle, prefix);
    }

    @Override
    public String getPrefix(String namespaceURI) {
        throw new UnsupportedOperationException();
    }

    @Override
    public Iterator<String> getPrefixes(String namespaceURI) {
        throw new UnsupportedOperationException();
    }
}
