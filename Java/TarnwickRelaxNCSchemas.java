// A schema list of the program, read by index while one Java call runs.
public class TarnwickRelaxNCSchemas implements TarnwickSchemaList {
    private final long handle;

    public TarnwickRelaxNCSchemas(long handle) {
        this.handle = handle;
    }

    private static native int TarnwickRelaxNCSchemas_getCount(long handle);
    private static native String TarnwickRelaxNCSchemas_getNamespace(long handle, int index);
    private static native String TarnwickRelaxNCSchemas_getURL(long handle, int index);

    public int getCount() { return TarnwickRelaxNCSchemas_getCount(handle); }
    public String getNamespace(int index) { return TarnwickRelaxNCSchemas_getNamespace(handle, index); }
    public String getURL(int index) { return TarnwickRelaxNCSchemas_getURL(handle, index); }
}
