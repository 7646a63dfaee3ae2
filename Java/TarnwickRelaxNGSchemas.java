// A schema list of the program, read by index while one Java call runs.
public class TarnwickRelaxNGSchemas implements TarnwickSchemaList {
    private final long handle;

    public TarnwickRelaxNGSchemas(long handle) {
        this.handle = handle;
    }

    private static native int TarnwickRelaxNGSchemas_getCount(long handle);
    private static native String TarnwickRelaxNGSchemas_getNamespace(long handle, int index);
    private static native String TarnwickRelaxNGSchemas_getURL(long handle, int index);

    public int getCount() { return TarnwickRelaxNGSchemas_getCount(handle); }
    public String getNamespace(int index) { return TarnwickRelaxNGSchemas_getNamespace(handle, index); }
    public String getURL(int index) { return TarnwickRelaxNGSchemas_getURL(handle, index); }
}
