// A schema list of the program, read by index while one Java call runs.
public class TarnwickXMLSchemas {
    private final long handle;

    public TarnwickXMLSchemas(long handle) {
        this.handle = handle;
    }

    private static native int TarnwickXMLSchemas_getCount(long handle);
    private static native String TarnwickXMLSchemas_getNamespace(long handle, int index);
    private static native String TarnwickXMLSchemas_getURL(long handle, int index);

    public int getCount() { return TarnwickXMLSchemas_getCount(handle); }
    public String getNamespace(int index) { return TarnwickXMLSchemas_getNamespace(handle, index); }
    public String getURL(int index) { return TarnwickXMLSchemas_getURL(handle, index); }
}
